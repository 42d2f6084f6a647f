/*
 * Runs all tests under a core Qt application; settingsDir lives until main returns.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/TestRun.h"

int main(int argc, char** argv)
{
    const auto settingsDir = testsupport::IsolateTestRun();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
