/*
 * Feeds pictures from the computer's default camera to the user-interface thread. start() looks
 * the default input up, builds a QCamera and hands it to the capture session, whose video sink
 * reports each frame to frameReady on the camera's thread. There the newest frame is stored under
 * the lock and at most one queued call to deliverLatestFrame is pending, which converts it to a
 * QImage and emits frameArrived. An unplugged device or a camera error goes through loseCamera,
 * which stops everything and emits lost.
 */
#include "gui/photos/camerasource.h"

#include <QCamera>
#include <QMetaObject>
#include <QMutexLocker>

CameraFrameSource::CameraFrameSource(QObject *parent)
    : FrameSource(parent)
{
    m_session.setVideoSink(&m_sink);
    // Direct, so frameReady runs on the sink's thread and may touch only the locked frame and the
    // atomic flag.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraFrameSource::frameReady, Qt::DirectConnection);
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

bool CameraFrameSource::start()
{
    if (!m_devices) {
        m_devices = std::make_unique<QMediaDevices>();
        connect(m_devices.get(), &QMediaDevices::videoInputsChanged, this, &CameraFrameSource::devicesChanged);
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    // Pressing start again on the running default camera keeps it instead of rebuilding it.
    if (m_camera && m_device == device && m_camera->isActive())
        return true;
    stop();
    m_device = device;
    m_camera = std::make_unique<QCamera>(device);
    // Not from inside the camera's own signal: losing the camera destroys it.
    connect(m_camera.get(), &QCamera::errorOccurred, this, &CameraFrameSource::loseCamera, Qt::QueuedConnection);
    m_session.setCamera(m_camera.get());
    m_camera->start();
    return true;
}

void CameraFrameSource::stop()
{
    if (!m_camera)
        return;
    m_camera->stop();
    // The session lets go of the camera before it is destroyed on the next line.
    m_session.setCamera(nullptr);
    m_camera.reset();
    m_device = QCameraDevice();
    QMutexLocker locker(&m_latestLock);
    m_latest = QVideoFrame();
}

bool CameraFrameSource::isActive() const
{
    return m_camera && m_camera->isActive();
}

void CameraFrameSource::frameReady(const QVideoFrame &frame)
{
    {
        QMutexLocker locker(&m_latestLock);
        m_latest = frame;
    }
    // exchange returns the old flag, so only the first frame after a delivery queues a call; if
    // three frames arrive before the interface thread runs, one call shows the third.
    if (!m_deliveryQueued.exchange(true))
        QMetaObject::invokeMethod(this, &CameraFrameSource::deliverLatestFrame, Qt::QueuedConnection);
}

void CameraFrameSource::deliverLatestFrame()
{
    QVideoFrame frame;
    {
        QMutexLocker locker(&m_latestLock);
        frame = m_latest;
        // Cleared under the same lock as the read, so a frame arriving just after queues a fresh
        // delivery and none is left waiting.
        m_deliveryQueued = false;
    }
    // Frames still in flight after the camera was switched off are not shown.
    if (!m_camera || !frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        emit frameArrived(image);
}

void CameraFrameSource::devicesChanged()
{
    if (!m_camera)
        return;
    const QList<QCameraDevice> present = QMediaDevices::videoInputs();
    // Only the disappearance of the device in use counts; other cameras coming or going are
    // ignored.
    if (!present.contains(m_device))
        loseCamera();
}

void CameraFrameSource::loseCamera()
{
    // The queued error may arrive after an unplugging already stopped the camera; this guard keeps
    // lost to one emission.
    if (!m_camera)
        return;
    stop();
    emit lost();
}
