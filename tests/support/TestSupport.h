#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kovara::test {

// A scratch folder removed at the end of the test.
class ScratchDir
{
public:
    ScratchDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
QString sourcePath(const QString &relative); // file of the source tree
QByteArray fromHex(const char *hex);         // spaces allowed

// True under continuous integration (the variable CI set, as CI runs set
// it), where every reader the tests use is installed.
bool underCi();

// False in the Windows program's tests under Wine, where the outside readers
// (Python's, poppler's) do not run.
#ifdef Q_OS_WIN
inline constexpr bool kReadersRunHere = false;
#else
inline constexpr bool kReadersRunHere = true;
#endif

} // namespace kovara::test

// For a test that needs an outside reader (python3-xlrd, python3-dbfread,
// poppler's pdftotext) or Python itself: when `available` is false the test
// fails under CI and is skipped with a message elsewhere. In a test's body
// or SetUp. Where the readers do not run (the Windows program's tests under
// Wine) the test is skipped, and the readers read what the Windows programs
// wrote on the Linux side (scripts/windows --compare).
#define KOVARA_NEEDS(available, what)                                                                        \
    if (!::kovara::test::kReadersRunHere)                                                                    \
        GTEST_SKIP() << what                                                                                 \
                     << ": the outside readers do not run beside the Windows program (its files are "        \
                        "read on the Linux side: scripts/windows --compare)";                                \
    else if (available) {                                                                                    \
    } else if (::kovara::test::underCi())                                                                    \
        GTEST_FAIL() << what << " is not installed (under CI every reader must be)";                         \
    else                                                                                                     \
        GTEST_SKIP() << what << " is not installed"
