#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Where the webcam window gets its live picture from. The program uses the default camera; tests
// hand frames in by themselves.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Switches the camera on. False, and nothing happens, when there is no camera.
    virtual bool start() = 0;
    // Switches it off; nothing happens when it is off.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    // A new picture, delivered on the user-interface thread at the camera's own size.
    void frameArrived(const QImage &frame);
    // The camera was unplugged or failed while on; it is off now.
    void lost();
};
