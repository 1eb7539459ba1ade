#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

#include "ChildProcess.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A child process of a test, started again on Windows: its work alone.
    if (const std::optional<int> code = kovara::test::runChildWorkIfAsked(argc, argv))
        return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
