// Test main: every test program runs on Qt's offscreen platform with one
// QApplication, and with scripted fake services installed. Its sanitizer
// settings (leak reports on) are in sanitizer_options.cpp.
//
// The offscreen platform is given three screens side by side: the first, where
// windows open unless told otherwise, is the platform's own 800 x 600; the
// others are a 1280 x 1024 and a 1920 x 1080 desktop, on which a test puts a
// window with test::onScreen (screens.h).

#include "support/fake_services.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QByteArray platform("offscreen");
    if (QFileInfo::exists(QStringLiteral(PELMORA_TEST_SCREENS)))
        platform += ":configfile=" PELMORA_TEST_SCREENS;
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new pelmora::test::FakeServicesEnvironment);
    return RUN_ALL_TESTS();
}
