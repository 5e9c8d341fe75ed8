/*
 * Keeps allergen declarations in a fixed-record file beside the recipe archive, record n for
 * recipe n, each bound to the recipe's bytes by truncated SHA-256 fingerprints. recordFor builds a
 * record from a declaration, and declarationIn reverses it after checking the recipe number, the
 * declared flag and that the recipe's current bytes match one of the two stored fingerprints.
 * Reader keeps the file open for many lookups and read wraps it for one. storeRecipe writes the
 * allergen record before the recipe on overwrite and after it on append, and erase blanks a record
 * with the filler.
 */
#include "core/recipes/allergenarchive.h"

#include "core/records/archive.h"
#include "core/records/erasure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

// The first 16 bytes of SHA-256 tell two recipe records apart as surely as the whole hash.
constexpr int kFingerprintBytes = 16;

const QString kRecipeField = QStringLiteral("Ricetta");
const QString kFingerprintField = QStringLiteral("Impronta");
const QString kPreviousField = QStringLiteral("ImprontaPrecedente");
const QString kAllergenFamily = QStringLiteral("Allergene");
const QString kDeclaredField = QStringLiteral("Dichiarati");
const QString kNoteField = QStringLiteral("Nota");

QByteArray filler()
{
    return Record(allergenLayout()).bytes();
}

} // namespace

const RecordLayout &allergenLayout()
{
    static const RecordLayout layout("TAllergeni", TextEncoding::LengthPrefixed, kAllergenFields);
    return layout;
}

namespace AllergenArchive {

QString pathIn(const QString &programDir)
{
    return QDir(programDir).filePath(kAllergenArchiveName);
}

QString fingerprint(const QByteArray &recipe)
{
    const QByteArray hash = QCryptographicHash::hash(recipe, QCryptographicHash::Sha256);
    // 16 bytes give 32 hex characters, exactly the width of Impronta and ImprontaPrecedente.
    return QString::fromLatin1(hash.first(kFingerprintBytes).toHex());
}

Record recordFor(int number, const QByteArray &recipe, const QByteArray &previousRecipe,
                 const AllergenDeclaration &declaration)
{
    Record record(allergenLayout());
    record.setText(kRecipeField, QString::number(number));
    record.setText(kFingerprintField, fingerprint(recipe));
    record.setText(kPreviousField, fingerprint(previousRecipe));
    for (int allergen = 1; allergen <= kAllergenCount; ++allergen)
        record.setFlag(numberedName(kAllergenFamily, allergen), declaration.contains(allergen));
    record.setFlag(kDeclaredField, declaration.declared());
    record.setText(kNoteField, declaration.declared() ? declaration.note() : QString());
    return record;
}

AllergenDeclaration declarationIn(const Record &record, int number, const QByteArray &recipe)
{
    if (record.text(kRecipeField) != QString::number(number) || record.text(kDeclaredField) != TextFields::kYes)
        return AllergenDeclaration::notDeclared();
    const QString print = fingerprint(recipe);
    // Either fingerprint is accepted: if storing stopped after the allergen record but before the
    // recipe, the recipe still holds the previous bytes.
    if (record.text(kFingerprintField) != print && record.text(kPreviousField) != print)
        return AllergenDeclaration::notDeclared();
    QList<int> numbers;
    for (int allergen = 1; allergen <= kAllergenCount; ++allergen) {
        if (record.text(numberedName(kAllergenFamily, allergen)) == TextFields::kYes)
            numbers.append(allergen);
    }
    return AllergenDeclaration::of(numbers, record.text(kNoteField));
}

// Reading makes no file: a folder whose recipes were never declared stays as it was.
Reader::Reader(const QString &programDir)
{
    const QString path = pathIn(programDir);
    if (!QFileInfo::exists(path))
        return;
    // A missing file leaves m_archive null and m_count 0, so declaration() returns notDeclared for
    // every number without touching the archive, and close() checks for null. The count is taken
    // once here, so records added later are not seen through this Reader.
    m_archive = std::make_unique<TArchivio>(path, allergenLayout().size());
    m_count = m_archive->count();
}

Reader::~Reader() = default;

AllergenDeclaration Reader::declaration(int number, const QByteArray &recipe) const
{
    if (number < 1 || number > m_count)
        return AllergenDeclaration::notDeclared();
    return declarationIn(Record(allergenLayout(), m_archive->read(number)), number, recipe);
}

void Reader::close()
{
    if (m_archive)
        m_archive->close();
}

AllergenDeclaration read(const QString &programDir, int number, const QByteArray &recipe)
{
    Reader reader(programDir);
    const AllergenDeclaration declaration = reader.declaration(number, recipe);
    reader.close();
    return declaration;
}

QByteArray encoded(const AllergenDeclaration &declaration)
{
    // Number 0 and empty bytes give the same Ricetta and fingerprints for any declaration, so two
    // encodings differ only in the allergen flags, the declared flag and the note, which is
    // emptied when nothing is declared.
    return recordFor(0, {}, {}, declaration).bytes();
}

void erase(const QString &programDir, int number)
{
    RecordErasure::eraseBeside(pathIn(programDir), number, filler());
}

int storeRecipe(TArchivio &recipes, const QString &programDir, int current, const QByteArray &recipe,
                const AllergenDeclaration &declaration)
{
    TArchivio allergens(pathIn(programDir), allergenLayout().size());
    int number = current;
    if (current > 0) {
        // read() refuses a number the file no longer holds: nothing is written past its end.
        const QByteArray previous = recipes.read(current);
        allergens.put(current, recordFor(current, recipe, previous, declaration).bytes(), filler());
        recipes.write(current, recipe);
    } else {
        number = recipes.append(recipe);
        // A new recipe has no earlier bytes, so both fingerprints are taken from the appended
        // record.
        allergens.put(number, recordFor(number, recipe, recipe, declaration).bytes(), filler());
    }
    allergens.close();
    return number;
}

} // namespace AllergenArchive
