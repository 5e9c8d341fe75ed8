#pragma once

#include "gui/photos/framesource.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutex>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>
#include <memory>

class QCamera;

// The computer's default camera through Qt Multimedia. The camera is looked up each time it is
// switched on, so that one plugged in after the window opened is found.
class CameraFrameSource final : public FrameSource
{
    Q_OBJECT

public:
    explicit CameraFrameSource(QObject *parent = nullptr);
    ~CameraFrameSource() override;

    bool start() override;
    void stop() override;
    bool isActive() const override;

private:
    void frameReady(const QVideoFrame &frame);
    void deliverLatestFrame();
    void devicesChanged();
    void loseCamera();

    // Made on the first start: reaching the media system takes a moment, and a window that is
    // opened and closed without switching the camera on should not wait for it.
    std::unique_ptr<QMediaDevices> m_devices;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    QCameraDevice m_device;

    // The camera reports frames on a thread of its own; only the newest one is kept, and it is
    // handed to the user-interface thread once, however many arrive meanwhile.
    QMutex m_latestLock;
    QVideoFrame m_latest;
    std::atomic<bool> m_deliveryQueued{false};
};
