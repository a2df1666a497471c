#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Widget tests need a QApplication; the test runs set QT_QPA_PLATFORM to a
// platform without windows on the screen (MAV_TEST_QPA).
int main(int argc, char** argv)
{
    // As the program does (app/main.cpp): no regular-expression machine code,
    // whose per-thread stack crashes helper threads at their end under MinGW.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", MAV_TEST_QPA);
    // Writes that must go in place keep a journal in the player's state
    // folder; a test run keeps its own, not the machine's.
    QTemporaryDir stateFolder;
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME") && stateFolder.isValid())
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
