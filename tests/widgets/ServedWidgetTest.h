/*
 * Gives widget tests a listening demo server and a started session whose default host is that
 * server. An alert from the session fails the running test.
 */
#pragma once

#include "demo/DemoServer.h"
#include "session/YxFlexLib.h"
#include "widgets/WidgetTest.h"

#include <QBuffer>

namespace yorvex {

/// For widgets that fetch from the session's server.
class ServedWidgetTest : public WidgetTest {
protected:
    ServedWidgetTest()
    {
        EXPECT_TRUE(server.listen());
        YxFlexLib::start(YxFlexLib::Mode::Tablet, {.alert = [](const QString&, const QString& message, int) {
                             ADD_FAILURE() << "alert: " << message.toStdString();
                         }});
        YxFlexLib::defaultHostServiceProvider = server.host();
    }

    static QByteArray plainPng(QSize size, QRgb color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QBuffer png;
        image.save(&png, "png");
        return png.data();
    }

    // As a member of the base class it is destroyed after the members of derived fixtures, such as
    // a widget that still fetches.
    demo::DemoServer server;
};

} // namespace yorvex
