#pragma once

#include "core/quotes/quotecalculation.h"
#include "gui/workspace/recordworkspace.h"

#include <array>

class FocusFrame;
class ProvinceBox;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QuoteRowPages;

// The quote workspace: one quote of one year's archive on screen, with the issuer (kept in
// "Numerazione.ini" between openings), the customer, thirty article rows, VAT, totals and the event
// details. The year window names the archive through setArchiveFile() before showing it.
class TfrmPreventivi final : public RecordWorkspace
{
    Q_OBJECT

public:
    explicit TfrmPreventivi(const QString &programDir, QWidget *parent = nullptr);

    // The year archive on screen; the hidden label lblFile shows its path.
    QString archivePath() const override;
    void setArchiveFile(const QString &path);

    QuoteRowPages *rowPages() const { return m_rows; }

    // One row of the issuer or customer block; a row without caption is the CAP / Città / Prov. line.
    // A line of the issuer or customer block: the edit under its field's caption (none: the CAP,
    // Città and Prov. line), and the edit's picture button.
    struct BlockLine {
        const char *edit = nullptr;
        const char *button = nullptr;
        const char *artwork = nullptr;
    };

public slots:
    void cmdCalcolaClick();
    void impOggiClick();
    void btnCancDittaClick();
    void btnIvaDittaClick();
    void btnCodFiscDittaClick();
    void btnIvaClienteClick();
    void btnCodFiscClienteClick();
    void btnLogoClick();
    void cmdDatiComputerClick();
    void cmdNumerazioneClick();
    void cmdGuidaClick();
    void cmdFatturaElettronicaClick();

protected:
    bool checkBeforeStore() override;
    void clearRecord() override;
    QWidget *firstField() const override;
    void prepareStore() override;
    TArchivio::Clash appendClash(const Record &record) const override;
    void appendRefused(const Record &record) override;
    QList<ButtonAction> buttonActions() override;

    bool startNewRecord() override;
    QStringList fieldsKeptByNew() const override;
    void startOnShow() override;
    void workspaceClosing() override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Window building (quoteworkspaceview.cpp).
    void buildControls();
    QWidget *buildToolBar();
    QWidget *buildIssuerBlock();
    QWidget *buildCustomerBlock();
    QWidget *buildNumberBlock();
    QWidget *buildTotalsBlock();
    QLineEdit *makeEdit(QWidget *parent, const QString &name);
    ProvinceBox *makeProvinceBox(QWidget *parent, const QString &name);
    void addPlaceLine(QGridLayout *grid, int row, QWidget *parent, const QString &suffix);
    void addBlockLines(QGridLayout *grid, QWidget *block, const QString &suffix, const QList<BlockLine> &lines);
    void applyFieldRules();
    void applyEnterChains();

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return findChild<T *>(name);
    }

    void clearQuote();
    bool calculate();
    void refuseTooLarge(const QuoteCalculation::Outcome &outcome);
    void focusField(const QString &fieldName);
    void loadIssuer();
    QStringList issuerOnScreen() const;

    FocusFrame *m_focusFrame = nullptr;
    QuoteRowPages *m_rows = nullptr;
    QString m_archivePath;
    QLabel *m_lblFile = nullptr;
    QLineEdit *m_txtCliente = nullptr;
    QLineEdit *m_txtNumFatt = nullptr;
    QLineEdit *m_txtData = nullptr;
    QLineEdit *m_txtPercIva = nullptr;
    QLineEdit *m_txtNote = nullptr;
    QCheckBox *m_chkSaldata = nullptr;
    std::array<QLabel *, 5> m_totals{}; // imponibile, imposta, IVA inclusa, esente, totale
    bool m_calculationRefused = false;  // by the calculation Salva runs first
};
