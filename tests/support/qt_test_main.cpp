// The main of the window tests: one application object for the whole run, then
// every test case. The tests set a German locale themselves where they look at
// formatted texts.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
