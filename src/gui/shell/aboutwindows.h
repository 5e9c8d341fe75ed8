#pragma once

#include <QDialog>

// The maker: a name of its own, and the reserved example domain, never a real address.
inline const QString kMakerName = QStringLiteral("Officine Fornello");
inline const QString kMakerSite = QStringLiteral("https://www.example.com");
inline const QString kSupportAddress = QStringLiteral("assistenza@example.com");

// "Informazioni su Tavolenza": the support address, which composes a mail to the maker. Like the
// credits, the window closes only through "Chiudi".
class TfrmInfo final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);

    // The double-quoted mail command handed to the desktop; nothing in it is URL-encoded.
    static QString supportMailCommand();
};

// Credits: the maker's picture and a link to the maker's web site.
class TfrmSplash final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
};
