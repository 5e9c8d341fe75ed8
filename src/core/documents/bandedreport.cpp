#include "core/documents/bandedreport.h"

#include <cmath>

namespace {

// Fills pages from the top down; a band that does not fit goes on to the next page.
class PageFiller final
{
public:
    PageFiller(PreparedDocument &document, qreal pageHeight, const QDate &today)
        : m_document(document)
        , m_pageHeight(pageHeight)
        , m_today(today)
    {
        newPage();
    }

    qreal top() const { return m_top; }
    qreal spaceLeft() const { return m_pageHeight - m_top; }
    bool pageIsEmpty() const { return m_document.pages.back().objects.empty(); }

    void newPage()
    {
        m_document.pages.emplace_back();
        m_top = 0;
    }

    void place(PageObject object)
    {
        std::visit([this](auto &kind) { moveDown(kind); }, object);
        expandPlaceholders(object, m_today);
        m_document.pages.back().objects.push_back(std::move(object));
    }

    void advance(qreal height) { m_top += height; }

    // A whole band, on this page when it fits, otherwise at the top of the next one.
    void placeBand(const Band &band)
    {
        if (band.height > spaceLeft() && !pageIsEmpty())
            newPage();
        for (const PageObject &object : band.objects)
            place(object);
        advance(band.height);
    }

private:
    void moveDown(TextBox &box) { box.box.translate(0, m_top); }
    void moveDown(Frame &frame) { frame.box.translate(0, m_top); }
    void moveDown(Rule &rule) { rule.start += QPointF(0, m_top); }
    void moveDown(Picture &picture) { picture.box.translate(0, m_top); }

    PreparedDocument &m_document;
    qreal m_pageHeight;
    QDate m_today;
    qreal m_top = 0;
};

qreal pitchOf(const TextBox &box)
{
    // Only a box with a fixed pitch can be split; the data bands set theirs.
    return box.style.linePitch > 0 ? box.style.linePitch : box.box.height();
}

// The data band: its other objects with its first piece, then the split box a page at a time.
void placeSplitting(PageFiller &filler, const Band &band, const QString &splitName)
{
    const TextBox *split = nullptr;
    for (const PageObject &object : band.objects) {
        const auto *box = std::get_if<TextBox>(&object);
        if (box && box->name == splitName)
            split = box;
    }
    if (!split || band.height <= filler.spaceLeft()) {
        filler.placeBand(band);
        return;
    }

    const qreal pitch = pitchOf(*split);
    const qreal below = band.height - split->box.bottom(); // what the band keeps under the box
    for (const PageObject &object : band.objects) {
        if (std::get_if<TextBox>(&object) != split)
            filler.place(object);
    }

    int next = 0;
    const int lineCount = split->lines.size();
    qreal boxTop = split->box.top();
    while (true) {
        const qreal room = filler.spaceLeft() - boxTop - PageUnits::kTextGapY;
        int fitting = qMax(0, int(std::floor(room / pitch + 1e-9)));
        if (fitting == 0 && filler.pageIsEmpty())
            fitting = 1; // a page never stays empty
        fitting = qMin(fitting, lineCount - next);
        if (fitting > 0) {
            TextBox piece = *split;
            piece.lines = split->lines.mid(next, fitting);
            piece.box.moveTop(boxTop);
            piece.box.setHeight(fitting * pitch + PageUnits::kTextGapY);
            filler.place(std::move(piece));
            next += fitting;
        }
        if (next >= lineCount) {
            filler.advance(boxTop + fitting * pitch + below);
            return;
        }
        filler.newPage();
        boxTop = 0;
    }
}

} // namespace

PreparedDocument prepare(const BandedReport &report, const QDate &today)
{
    PreparedDocument document;
    document.orientation = report.orientation;
    PageFiller filler(document, report.pageHeight, today);
    filler.placeBand(report.title);
    placeSplitting(filler, report.data, report.splitBox);
    filler.placeBand(report.footer);
    return document;
}
