#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace kovara;

namespace {

QString uniqueKey()
{
    return QStringLiteral("kovara-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A later copy claims the key in a thread of its own, as it would in a
// process of its own: the first copy's event loop stays free to read what
// it is sent (a pipe's writer may wait for its reader, as under Wine).
class LaterCopy
{
public:
    explicit LaterCopy(const QString &key)
        : m_thread([this, key] {
            SingleInstance copy(key);
            m_claimed = copy.claim();
        })
    {
    }
    bool claimed()
    {
        m_thread.join();
        return m_claimed;
    }

private:
    std::atomic<bool> m_claimed{true};
    std::thread m_thread;
};

} // namespace

TEST(SingleInstance, SecondCopyAsksTheFirstToComeForward)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    ASSERT_TRUE(first.claim());
    QSignalSpy activated(&first, &SingleInstance::activateRequested);

    LaterCopy second(key);
    EXPECT_TRUE(activated.wait(3000));
    EXPECT_FALSE(second.claimed());
    EXPECT_EQ(activated.count(), 1);

    LaterCopy third(key);
    EXPECT_TRUE(activated.wait(3000));
    EXPECT_FALSE(third.claimed());
    EXPECT_EQ(activated.count(), 2);
}

TEST(SingleInstance, FreedWhenTheFirstCopyEnds)
{
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.claim());
}

// The key comes from the user as the system knows it, not from USER.
TEST(SingleInstance, KeyIsDerivedFromTheUserAndSafeAsAFileName)
{
    const QByteArray saved = qgetenv("USER");
    const QString before = SingleInstance::defaultKey();
    qputenv("USER", "ana maria/../x");
    EXPECT_EQ(SingleInstance::defaultKey(), before);
    qputenv("USER", saved);
    EXPECT_TRUE(before.startsWith(QStringLiteral("kovara-")));
    for (const QChar c : before)
        EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            << before.toStdString();
}

// One copy per data folder: the same folder however it is named is one
// key, another folder another key, and a copy of each runs side by side.
TEST(SingleInstance, OneCopyPerDataFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString live = root.path() + QStringLiteral("/Data");
    const QString older = root.path() + QStringLiteral("/Arhiva 2010/Data");
    ASSERT_TRUE(QDir().mkpath(live));
    ASSERT_TRUE(QDir().mkpath(older));
    const QString key = SingleInstance::keyFor(live);
    EXPECT_TRUE(key.startsWith(SingleInstance::defaultKey() + QStringLiteral("-")));
    EXPECT_EQ(SingleInstance::keyFor(live + QStringLiteral("/")), key);
    EXPECT_EQ(SingleInstance::keyFor(root.path() + QStringLiteral("/Arhiva 2010/../Data")), key);
    EXPECT_NE(SingleInstance::keyFor(older), key);
    for (const QChar c : SingleInstance::keyFor(older))
        EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'));

    SingleInstance first(key);
    ASSERT_TRUE(first.claim());
    SingleInstance beside(SingleInstance::keyFor(older));
    EXPECT_TRUE(beside.claim()); // the older folder opens beside the live one
    QSignalSpy activated(&first, &SingleInstance::activateRequested);
    LaterCopy again(SingleInstance::keyFor(live + QStringLiteral("/.")));
    EXPECT_TRUE(activated.wait(3000));
    EXPECT_FALSE(again.claimed()); // the live folder's copy came forward instead
}

// A second copy started with another TMPDIR still finds the first.
TEST(SingleInstance, AnotherTemporaryFolderIsNoWayAround)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    ASSERT_TRUE(first.claim());
    const QByteArray saved = qgetenv("TMPDIR");
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/kovara-other-tmp");
    QDir().mkpath(elsewhere);
    qputenv("TMPDIR", elsewhere.toUtf8());
    SingleInstance second(key);
    EXPECT_FALSE(second.claim());
    if (saved.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    QDir(elsewhere).removeRecursively();
}
