/*
 * Test fixtures for the spreadsheet exports of recipes, menus, customers and quotes. Sample
 * records are given as field values, each paired with the exported row it must become, together
 * with each kind's headings and right-aligned columns. writeArchive stores records through the
 * kind's record layout so an export can read them back. The reading half parses results: HTML
 * tables decoded from Windows-1252, their cell alignments by regular expression, and xlsx files
 * taken apart with the external unzip tool. readWorkbook reads styles and shared strings before
 * the sheet, because the sheet's cells refer to both by index.
 */
#include "sheetfixtures.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/archive.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>

#include <stdexcept>

namespace SheetFixtures {

namespace {

// The literals in this file are UTF-8, so accented letters, € and the like keep their meaning only
// through this conversion.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList row(std::initializer_list<const char *> cells)
{
    QStringList result;
    for (const char *cell : cells)
        result.append(u8(cell));
    return result;
}

FieldValues fields(std::initializer_list<std::pair<const char *, const char *>> values)
{
    FieldValues result;
    for (const auto &[name, value] : values)
        result.insert(u8(name), u8(value));
    return result;
}

// The switch names every enumerator. The throw covers a SheetKind holding a value outside the
// enumeration.
const RecordLayout &layoutOf(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Recipes: return recipeLayout();
    case SheetKind::Menus: return menuLayout();
    case SheetKind::Customers: return customerLayout();
    case SheetKind::Quotes: return quoteLayout();
    }
    throw std::logic_error("no such sheet");
}

} // namespace

// clang-format off
QList<RecordCase> recipeCases()
{
    // Each case is a description, the fields written into the archive, and the row expected in the
    // export, in heading order (13 cells). Ingredienti and Preparazione are written but have no
    // column. Blanks around Note are trimmed. &, < and " stay literal. The third case uses letters
    // expected to survive Windows-1252 output, including €, — and «».
    return {
        {"every field",
         fields({{"Nome", "Risotto alla milanese"}, {"Portata", "Primo piatto"}, {"Nazionalita", "Italiana"},
                 {"Difficolta", "Media"}, {"Vino", "Barbera d'Alba"}, {"Tempo", "40 minuti"}, {"Calorie", "520"},
                 {"Ingredienti", "riso\r\nzafferano"}, {"Preparazione", "tostare il riso"},
                 {"Descrizione", "Zafferano e midollo"}, {"Prezzo", "12,50"}, {"Fonte", "Nonna Pina"},
                 {"Servizio", "Piatto fondo caldo"}, {"Note", "Nessuna"}, {"Segnalata", "Sì"}}),
         row({"Risotto alla milanese", "Primo piatto", "Italiana", "Media", "Barbera d'Alba", "40 minuti", "520",
              "Zafferano e midollo", "12,50", "Nonna Pina", "Piatto fondo caldo", "Nessuna", "Sì"})},
        {"markup characters and blanks around",
         fields({{"Nome", "Pasta & fagioli <speciale>"}, {"Portata", "Primo piatto"},
                 {"Descrizione", "Con \"cotiche\" > 2 etti"}, {"Prezzo", "8,00"}, {"Note", "   spazi attorno   "},
                 {"Segnalata", "No"}}),
         row({"Pasta & fagioli <speciale>", "Primo piatto", "", "", "", "", "", "Con \"cotiche\" > 2 etti", "8,00",
              "", "", "spazi attorno", "No"})},
        {"Windows-1252 letters",
         fields({{"Nome", "Crème brûlée"}, {"Portata", "Dessert"}, {"Nazionalita", "Francese"},
                 {"Difficolta", "Difficoltà alta"}, {"Vino", "Passito di Pantelleria"}, {"Tempo", "1 ora"},
                 {"Calorie", "350 kcal"}, {"Descrizione", "Crema cotta € 6 — ricetta «classica»"},
                 {"Prezzo", "6,00"}, {"Fonte", "Cucina Ñandú"}, {"Servizio", "Cocotte"}, {"Note", "Œuvre"},
                 {"Segnalata", "Sì"}}),
         row({"Crème brûlée", "Dessert", "Francese", "Difficoltà alta", "Passito di Pantelleria", "1 ora",
              "350 kcal", "Crema cotta € 6 — ricetta «classica»", "6,00", "Cucina Ñandú", "Cocotte", "Œuvre",
              "Sì"})},
    };
}

QList<RecordCase> menuCases()
{
    // Rows have 25 cells: title, season, warnings, ten name/price pairs, allergens and notes.
    // Absent dishes leave empty pairs, so dish 10 lands in cells 21 and 22. Coperto, Descrizione01
    // and Segnalato are not exported. A price typed as "s.q." passes through as text.
    return {
        {"dishes one, two and ten",
         fields({{"Titolo", "Menù di Primavera"}, {"Stagione", "Primavera"}, {"Coperto", "2,50"},
                 {"Avvertenze", "Prezzi in € IVA inclusa"}, {"Nome01", "Risotto alla milanese"},
                 {"Descrizione01", "Zafferano"}, {"Prezzo01", "12,50"}, {"Nome02", "Cotoletta"},
                 {"Prezzo02", "18,00"}, {"Nome10", "Caffè"}, {"Prezzo10", "1,50"},
                 {"Allergeni", "Glutine, latte"}, {"Note", "Il menù può variare."}, {"Segnalato", "Sì"}}),
         row({"Menù di Primavera", "Primavera", "Prezzi in € IVA inclusa", "Risotto alla milanese", "12,50",
              "Cotoletta", "18,00", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Caffè", "1,50",
              "Glutine, latte", "Il menù può variare."})},
        {"a price typed as words and markup in the title",
         fields({{"Titolo", "Estate <2024> & dintorni"}, {"Nome03", "Anguria"}, {"Prezzo03", "s.q."}}),
         row({"Estate <2024> & dintorni", "", "", "", "", "", "", "Anguria", "s.q.", "", "", "", "", "", "", "",
              "", "", "", "", "", "", "", "", ""})},
    };
}

QList<RecordCase> customerCases()
{
    // Rows have 22 cells. Town and province share the "Città" cell as "Milano MI", or either alone
    // when the other is missing. The column order is not the field order: PartitaIva comes before
    // Carta. The Fax field fills the PEC column, and Ricontatta is not exported.
    return {
        {"every field",
         fields({{"Ditta", "Rossi Mario"}, {"Titolare", "Trattoria da Mario"}, {"Recapito", "Cellulare"},
                 {"IndirizzoRes", "Via Roma 1"}, {"ProvRes", "MI"}, {"ComuneRes", "Milano"}, {"CapRes", "20100"},
                 {"Pagamento", "Bonifico"}, {"TelCasa", "02 123456"}, {"TelUff", "02 654321"},
                 {"TelCel", "333 1234567"}, {"Fax", "mario@pec.it"}, {"Email", "mario@example.it"},
                 {"CodFisc", "RSSMRA80A01F205X"}, {"Carta", "4111 1111 1111 1111"}, {"ScadeCarta", "12/27"},
                 {"PartitaIva", "12345678901"}, {"Iban", "IT60X0542811101000000123456"},
                 {"Articoli", "Tavolo vicino alla finestra"}, {"Offerte", "Celiachia"}, {"Ordine", "Vino rosso"},
                 {"Questioni", "Acconto da restituire"}, {"Note", "Cliente storico"}, {"Ricontatta", "Sì"}}),
         row({"Rossi Mario", "Trattoria da Mario", "Cellulare", "Via Roma 1", "Milano MI", "20100", "Bonifico",
              "02 123456", "02 654321", "333 1234567", "mario@pec.it", "mario@example.it", "RSSMRA80A01F205X",
              "12345678901", "4111 1111 1111 1111", "12/27", "IT60X0542811101000000123456",
              "Tavolo vicino alla finestra", "Celiachia", "Vino rosso", "Acconto da restituire",
              "Cliente storico"})},
        {"town without province",
         fields({{"Ditta", "Verdi & Figli"}, {"ComuneRes", "Città di Castello"}}),
         row({"Verdi & Figli", "", "", "", "Città di Castello", "", "", "", "", "", "", "", "", "", "", "", "", "",
              "", "", "", ""})},
        {"province without town",
         fields({{"Ditta", "Bianchi Anna"}, {"ProvRes", "PG"}, {"Note", "<vegana>"}}),
         row({"Bianchi Anna", "", "", "", "PG", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
              "<vegana>"})},
    };
}

QList<RecordCase> quoteCases()
{
    // Rows have 25 cells. ViaDitta and the item lines (Desc01/Prezzo01) are written but not
    // exported. Saldata fills the last column, "In sospeso". Number and date stay text, as "2/B"
    // shows.
    return {
        {"a wedding banquet",
         fields({{"NumFatt", "1"}, {"Data", "15/03/2024"}, {"Ditta", "Ristorante Il Gambero"},
                 {"ViaDitta", "Lungomare 5"}, {"CittaDitta", "Rimini"}, {"IvaDitta", "01234567890"},
                 {"CodFiscDitta", "01234567890"}, {"Cliente", "Bianchi & Figli S.r.l."},
                 {"ViaCliente", "Via Verdi 3"}, {"CapCliente", "47921"}, {"CittaCliente", "Rimini"},
                 {"ProvCliente", "RN"}, {"IvaCliente", "09876543210"}, {"CodFiscCliente", "BNCGPP70B02H294Y"},
                 {"Riferimenti", "Matrimonio 22/06"}, {"Pagamento", "Bonifico 30 gg"}, {"Banca", "Banca d'Alba"},
                 {"Iban", "IT60X0542811101000000123456"}, {"Desc01", "Menù nuziale"}, {"Prezzo01", "50,00"},
                 {"TotImponibile", "1000,00"}, {"PercIva", "22"}, {"TotImposta", "220,00"},
                 {"TotIva", "1220,00"}, {"TotEsente", "50,00"}, {"TotFattura", "1270,00"},
                 {"Note", "Acconto <50%>"}, {"Saldata", "Sì"}}),
         row({"1", "15/03/2024", "Ristorante Il Gambero", "Rimini", "01234567890", "01234567890",
              "Bianchi & Figli S.r.l.", "Via Verdi 3", "47921", "Rimini", "RN", "09876543210", "BNCGPP70B02H294Y",
              "Matrimonio 22/06", "Bonifico 30 gg", "Banca d'Alba", "IT60X0542811101000000123456", "1000,00", "22",
              "220,00", "1220,00", "50,00", "1270,00", "Acconto <50%>", "Sì"})},
        {"a year-end quote with zero totals",
         fields({{"NumFatt", "2/B"}, {"Data", "31/12/2024"}, {"Cliente", "Zoë Brûlé"}, {"TotImponibile", "0,00"},
                 {"PercIva", "10"}, {"TotImposta", "0,00"}, {"TotIva", "0,00"}, {"TotEsente", "0,00"},
                 {"TotFattura", "0,00"}, {"Saldata", "No"}}),
         row({"2/B", "31/12/2024", "", "", "", "", "Zoë Brûlé", "", "", "", "", "", "", "", "", "", "", "0,00",
              "10", "0,00", "0,00", "0,00", "0,00", "", "No"})},
    };
}

// Unlike layoutOf, an unknown kind gives an empty list rather than throwing.
QList<RecordCase> casesOf(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Recipes: return recipeCases();
    case SheetKind::Menus: return menuCases();
    case SheetKind::Customers: return customerCases();
    case SheetKind::Quotes: return quoteCases();
    }
    return {};
}

// Headings match, cell for cell, the rows in casesOf. Repeated headings such as "Prezzo" and
// "Città" are expected, so position matters, not name.
QStringList expectedHeadings(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Recipes:
        return row({"Nome pietanza", "Portata", "Nazionalità", "Difficoltà", "Vino o bevanda abbinata",
                    "Tempo occorrente", "Calorie", "Descrizione per menu", "Prezzo porzione", "Fonte ricetta",
                    "Servizio in tavola", "Note", "Segnalata"});
    case SheetKind::Menus:
        return row({"Titolo menu", "Stagione", "Avvertenze", "Nome pietanza 1", "Prezzo", "Nome pietanza 2",
                    "Prezzo", "Nome pietanza 3", "Prezzo", "Nome pietanza 4", "Prezzo", "Nome pietanza 5", "Prezzo",
                    "Nome pietanza 6", "Prezzo", "Nome pietanza 7", "Prezzo", "Nome pietanza 8", "Prezzo",
                    "Nome pietanza 9", "Prezzo", "Nome pietanza 10", "Prezzo", "Indicazioni su allergeni",
                    "Note a piè pagina"});
    case SheetKind::Customers:
        return row({"Cognome e nome", "Denominazione Ditta", "Recapito preferenziale", "Indirizzo", "Città", "CAP",
                    "Modalità di pagamento", "Tel. casa", "Tel. ufficio", "Tel. cellulare", "PEC", "E-mail",
                    "Codice fiscale", "Partita IVA", "Carta di credito n.", "Scadenza", "IBAN",
                    "Segnalazioni del cliente", "Intolleranze alimentari", "Preferenze", "Questioni in sospeso",
                    "Note"});
    case SheetKind::Quotes:
        return row({"Preventivo n.", "Data emissione", "Ditta emittente", "Città", "Partita IVA", "Codice fiscale",
                    "Cognome e nome Cliente", "Via e numero civico", "CAP", "Città", "Prov.", "Partita IVA Cliente",
                    "Codice fiscale Cliente", "Riferimenti", "Pagamento", "Banca d'appoggio", "IBAN",
                    "Totale imponibile", "% IVA", "Totale imposta", "Totale IVA inclusa", "Totale esente",
                    "TOTALE PREVENTIVO", "Note", "In sospeso"});
    }
    return {};
}
// clang-format on

QList<int> expectedRightColumns(SheetKind kind)
{
    // 0-based column indices. For quotes, 17 to 22 are "Totale imponibile" through "TOTALE
    // PREVENTIVO", the money and percentage columns. Other kinds expect no right-aligned column.
    return kind == SheetKind::Quotes ? QList<int>{17, 18, 19, 20, 21, 22} : QList<int>{};
}

// Keeps the order of the cases, so record i of an archive matches case i.
QList<FieldValues> recordsOf(const QList<RecordCase> &cases)
{
    QList<FieldValues> records;
    for (const RecordCase &entry : cases)
        records.append(entry.fields);
    return records;
}

// Each record starts from an empty Record of the kind's layout. Fields are set by name, and the
// records' bytes are concatenated in order with nothing between them. Fields not named stay as the
// layout leaves them. writeFile throws if the archive cannot be written.
void writeArchive(const QString &path, SheetKind kind, const QList<FieldValues> &records)
{
    const RecordLayout &layout = layoutOf(kind);
    QByteArray bytes;
    for (const FieldValues &values : records) {
        Record record(layout);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            record.setText(it.key(), it.value());
        bytes += record.bytes();
    }
    writeFile(path, bytes);
}

// Returns an empty array when the file cannot be opened, which reads the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncates any existing file. It throws on an open failure or a short write, so a fixture never
// runs on a half-written file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Decodes the whole document as Windows-1252, throwing if Qt lacks that codec. It then collects
// only the first table among the root frame's child frames, heading row included. Each cell's text
// is the cursor selection from its first to its last position; QTextCursor::selectedText marks
// paragraph breaks with U+2029. A document without a table yields no rows.
QList<QStringList> readHtmlTable(const QByteArray &bytes)
{
    QStringDecoder fromWindows1252("windows-1252");
    if (!fromWindows1252.isValid())
        throw std::runtime_error("this Qt has no Windows-1252 decoder");
    QTextDocument document;
    document.setHtml(fromWindows1252(bytes));
    QList<QStringList> rows;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells.append(cursor.selectedText());
            }
            rows.append(cells);
        }
        break;
    }
    return rows;
}

// Matches the raw HTML as Latin-1 text, which is enough because the markup searched is ASCII. Each
// <tr>…</tr> must sit on one line, since '.' does not cross line breaks here. Only cells with
// exactly this style and number-format attribute are counted, so a row's list can be shorter than
// its cells.
QList<QStringList> htmlCellAlignments(const QByteArray &bytes)
{
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cellPattern(
        QStringLiteral("<td style=\"text-align: (left|right); mso-number-format:'\\\\@';\" sdnum=\"1040;0;@\">"));
    QList<QStringList> rows;
    const QString text = QString::fromLatin1(bytes);
    auto rowMatches = rowPattern.globalMatch(text);
    while (rowMatches.hasNext()) {
        const QString rowText = rowMatches.next().captured(1);
        QStringList alignments;
        auto cellMatches = cellPattern.globalMatch(rowText);
        while (cellMatches.hasNext())
            alignments.append(cellMatches.next().captured(1));
        rows.append(alignments);
    }
    if (!rows.isEmpty())
        rows.removeFirst(); // the heading row has a style of its own
    return rows;
}

// Looks for unzip on the executable search path, so workbook tests can skip when it is missing.
bool unzipAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

namespace {

// "unzip -p" writes the member to standard output. A timeout after 60 seconds, a crash or a
// nonzero exit all count as failure, with unzip's error text in *why; *bytes is then left
// untouched.
bool unzipMember(const QString &zip, const QString &member, QByteArray *bytes, QString *why)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *why = QStringLiteral("unzip cannot read %1 from %2: %3")
                   .arg(member, zip, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return false;
    }
    *bytes = unzip.readAllStandardOutput();
    return true;
}

// Column letters of a cell reference to a 0-based index: "A1" -> 0, "AB7" -> 27.
int columnOf(const QString &reference)
{
    // Expects uppercase letters followed by the row digits and stops at the first non-letter.
    // "AB7": A gives 1, B gives 1 × 26 + 2 = 28, and minus 1 returns 27. A reference starting with
    // a digit gives −1.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// Indices follow the file's element order. formatOfStyle and fontOfStyle are indexed by the
// position of the xf in cellXfs, which is a cell's s attribute. boldFonts is indexed by the font's
// position within fonts.
struct Styles {
    QHash<int, QString> numberFormats; // custom formats by id
    QList<int> fontOfStyle;
    QList<int> formatOfStyle;
    QList<bool> boldFonts;

    QString formatOf(int style) const
    {
        // A style beyond the list falls back to format id 0, reported as "General". Custom formats
        // are found by id in numberFormats first.
        const int id = style < formatOfStyle.size() ? formatOfStyle[style] : 0;
        if (numberFormats.contains(id))
            return numberFormats[id];
        // Built-in formats other than 0 are named "builtin N", so tests can compare them as
        // strings without a table of built-in codes.
        return id == 0 ? QStringLiteral("General") : QStringLiteral("builtin %1").arg(id);
    }
    bool boldOf(int style) const
    {
        const int font = style < fontOfStyle.size() ? fontOfStyle[style] : 0;
        return font < boldFonts.size() && boldFonts[font];
    }
};

// The inFonts and inCellFormats flags restrict font and xf counting to the fonts and cellXfs
// lists. xf elements also appear in cellStyleXfs, which would otherwise shift every style index. A
// <b> inside a font marks the most recently started font bold.
Styles readStyles(const QByteArray &xml)
{
    Styles styles;
    QXmlStreamReader reader(xml);
    bool inCellFormats = false;
    bool inFonts = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isEndElement()) {
            if (name == u"cellXfs")
                inCellFormats = false;
            if (name == u"fonts")
                inFonts = false;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == u"numFmt") {
            styles.numberFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                        attributes.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts") {
            inFonts = true;
        } else if (inFonts && name == u"font") {
            styles.boldFonts.append(false);
        } else if (inFonts && name == u"b") {
            styles.boldFonts.last() = true;
        } else if (name == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && name == u"xf") {
            styles.formatOfStyle.append(attributes.value(QLatin1String("numFmtId")).toInt());
            styles.fontOfStyle.append(attributes.value(QLatin1String("fontId")).toInt());
        }
    }
    return styles;
}

// Each si starts a new entry, and every t inside it is appended, so rich-text runs join into one
// string. Empty input, as when the workbook has no shared strings, gives an empty list.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            strings.append(QString());
        else if (reader.isStartElement() && reader.name() == u"t")
            strings.last() += reader.readElementText();
    }
    return strings;
}

// Rows are padded so rows[n − 1] is row n, and cells are padded so a cell's index is its 0-based
// column. Each c element becomes the current cell and takes its number format and boldness from
// its style. A following v is read by the c's t attribute: "s" is an index into the shared
// strings, empty or "n" is a number, and anything else is kept as text. Inline t text is appended
// to the current cell.
void readSheet(const QByteArray &xml, const Styles &styles, const QStringList &strings, Workbook *workbook)
{
    QXmlStreamReader reader(xml);
    WorkbookCell *cell = nullptr;
    QString cellType;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == u"pane" && attributes.value(QLatin1String("state")) == u"frozen") {
            workbook->frozenTopLeft = attributes.value(QLatin1String("topLeftCell")).toString();
        } else if (name == u"col") {
            const int first = attributes.value(QLatin1String("min")).toInt();
            const int last = attributes.value(QLatin1String("max")).toInt();
            for (int c = first; c <= last; ++c) {
                while (workbook->columnWidths.size() < c)
                    workbook->columnWidths.append(0);
                // min and max are 1-based and inclusive, so widths land at index c − 1. Columns
                // never described stay at width 0.
                workbook->columnWidths[c - 1] = attributes.value(QLatin1String("width")).toDouble();
            }
        } else if (name == u"autoFilter") {
            workbook->autoFilter = attributes.value(QLatin1String("ref")).toString();
        } else if (name == u"row") {
            const int number = attributes.value(QLatin1String("r")).toInt();
            while (workbook->rows.size() < number)
                workbook->rows.append(QList<WorkbookCell>());
        } else if (name == u"c") {
            // A cell belongs to the most recently read row element.
            QList<WorkbookCell> &cells = workbook->rows.last();
            const int column = columnOf(attributes.value(QLatin1String("r")).toString());
            while (cells.size() <= column)
                cells.append(WorkbookCell());
            cell = &cells[column];
            cellType = attributes.value(QLatin1String("t")).toString();
            const int style = attributes.value(QLatin1String("s")).toInt();
            cell->numberFormat = styles.formatOf(style);
            cell->bold = styles.boldOf(style);
        } else if (cell && name == u"v") {
            const QString value = reader.readElementText();
            if (cellType == u"s") {
                cell->kind = WorkbookCell::Kind::Text;
                cell->text = strings.value(value.toInt());
            } else if (cellType.isEmpty() || cellType == u"n") {
                cell->kind = WorkbookCell::Kind::Number;
                cell->text = value;
                cell->number = value.toDouble();
            } else {
                cell->kind = WorkbookCell::Kind::Text;
                cell->text = value;
            }
        } else if (cell && name == u"t") {
            cell->kind = WorkbookCell::Kind::Text;
            cell->text += reader.readElementText();
        }
    }
}

// Returns the name of the first sheet listed in workbook.xml, or an empty string if none is
// listed.
QString sheetNameOf(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"sheet")
            return reader.attributes().value(QLatin1String("name")).toString();
    }
    return {};
}

} // namespace

// The sheet, styles and workbook members are required; the first one missing stops the read with
// *why set and *workbook untouched. sharedStrings.xml is optional, and when it is absent the empty
// input yields no strings. The workbook is reset before filling, so nothing from an earlier read
// survives.
bool readWorkbook(const QString &path, Workbook *workbook, QString *why)
{
    QByteArray sheet, styles, strings, book;
    if (!unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet, why)
        || !unzipMember(path, QStringLiteral("xl/styles.xml"), &styles, why)
        || !unzipMember(path, QStringLiteral("xl/workbook.xml"), &book, why))
        return false;
    QString ignored;
    unzipMember(path, QStringLiteral("xl/sharedStrings.xml"), &strings, &ignored); // absent when none
    *workbook = Workbook();
    workbook->sheetName = sheetNameOf(book);
    readSheet(sheet, readStyles(styles), sharedStrings(strings), workbook);
    return true;
}

} // namespace SheetFixtures
