#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop while it lives: every address the code under test asks it to open, in
// the schemes it watches, is recorded instead of opened.
class DesktopRecorder final : public QObject
{
    Q_OBJECT

public:
    explicit DesktopRecorder(const QStringList &schemes = {QStringLiteral("file")})
        : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopRecorder() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;   // every address, as asked
    QStringList opened; // the local files among them

public slots:
    void open(const QUrl &url)
    {
        urls.append(url);
        if (url.isLocalFile())
            opened.append(url.toLocalFile());
    }

private:
    QStringList m_schemes;
};
