/*
 * Tests the Validators checks for text clean-up, codice fiscale, partita IVA, credit card and
 * IBAN, and the reports built from their verdicts. Each check gets a parametrised suite: a table
 * of inputs with the expected verdict, plus the office or card network where the report text names
 * one. Separate tests cover the steps that the whole checks rely on: the check character, the
 * office table, the Luhn sum and card result code, and the IBAN digit string with its mod 97
 * remainder. The two PrintTo overloads make failure messages show texts and verdict names.
 */
#include <gtest/gtest.h>

#include <QString>

#include <ostream>

#include "core/customers/validators.h"

using Validators::MessageKind;
using Validators::Verdict;

// Prints a QString as quoted UTF-8 text in gtest's failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace Validators {

// Placed in namespace Validators so that gtest finds it by argument-dependent lookup whenever a
// Verdict is printed.
void PrintTo(Verdict verdict, std::ostream *out)
{
    // There is no default case, so a verdict added later prints nothing until it gets its own case
    // here.
    switch (verdict) {
    case Verdict::WrongLength: *out << "WrongLength"; break;
    case Verdict::Empty: *out << "Empty"; break;
    case Verdict::Valid: *out << "Valid"; break;
    case Verdict::Invalid: *out << "Invalid"; break;
    case Verdict::ValidUnknownNetwork: *out << "ValidUnknownNetwork"; break;
    }
}

} // namespace Validators

namespace {

// Used to spoil a published card number: the last digit goes up by one and 9 wraps to 0, e.g.
// "4111111111111111" becomes "4111111111111112". The number must end in a digit.
QString changeLastDigit(const QString &number)
{
    QString changed = number;
    const int last = changed.back().unicode() - u'0';
    // The modulo keeps the result a digit: 9 + 1 = 10 becomes 0.
    changed.back() = QChar(u'0' + (last + 1) % 10);
    return changed;
}

// ---- text normalisation ----

TEST(TextNormalisation, UpperCasesOnlyAsciiLetters)
{
    // Only a–z change; à and ñ stay lower case, and digits and punctuation are kept.
    EXPECT_EQ(Validators::upperCaseAscii(QStringLiteral("rss mra-80à1ñz")), QStringLiteral("RSS MRA-80à1ñZ"));
}

TEST(TextNormalisation, TrimsEveryControlCodeButNotOtherBlanks)
{
    // Only the ends are trimmed: the blank inside "AB C" stays, and text made only of blanks
    // becomes empty.
    EXPECT_EQ(Validators::trimControls(QStringLiteral("\t\r\n  AB C \x1f")), QStringLiteral("AB C"));
    EXPECT_EQ(Validators::trimControls(QStringLiteral(" \t ")), QString());
    // A no-break space (160) is above 32 and stays.
    EXPECT_EQ(Validators::trimControls(QString(QChar(0xA0)) + u'A'), QString(QChar(0xA0)) + u'A');
}

// ---- codice fiscale ----

struct CodiceFiscaleCase {
    // A UTF-16 literal, so that non-ASCII characters such as À reach the check unchanged.
    const char16_t *code;
    Verdict verdict;
};

class CodiceFiscaleTest : public ::testing::TestWithParam<CodiceFiscaleCase>
{
};

TEST_P(CodiceFiscaleTest, GivesVerdict)
{
    const CodiceFiscaleCase &c = GetParam();
    // Only the verdict is compared here; the message texts are checked in the Messages test.
    EXPECT_EQ(Validators::checkCodiceFiscale(QString::fromUtf16(c.code)).verdict, c.verdict);
}

// Lower case is accepted, and a wrong check character or a changed birth day gives Invalid. The
// code ending in a blank has 16 characters and gives Invalid, not WrongLength, so the blank is
// still there when the length is counted.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodiceFiscaleTest,
    // clang-format off
    ::testing::Values(
        CodiceFiscaleCase{u"RSSMRA80A01H501U", Verdict::Valid},
        CodiceFiscaleCase{u"BNCGNN75C41F205H", Verdict::Valid},
        CodiceFiscaleCase{u"MRORSS85T10A56MO", Verdict::Valid},
        // Letters in place of digits, as issued to namesakes.
        CodiceFiscaleCase{u"RSSMRALPALMHVPLN", Verdict::Valid},
        CodiceFiscaleCase{u"rssmra80a01h501u", Verdict::Valid},
        CodiceFiscaleCase{u"RSSMRA80A01H501V", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRA80A01H501A", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRA80A02H501U", Verdict::Invalid},
        // ':' and '@' lie between '9' and 'A' and are worth 0, like '1' at an odd and '0' at an even position.
        CodiceFiscaleCase{u"RSSMRA80A01H50:U", Verdict::Valid},
        CodiceFiscaleCase{u"RSSMRA80A01H5@1U", Verdict::Valid},
        // Characters outside the tables.
        CodiceFiscaleCase{u"RSSMRA80A01H50 U", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRA80A01H50-U", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRÀ80A01H501U", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRA80A01H501 ", Verdict::Invalid},
        CodiceFiscaleCase{u"RSSMRA80A01H501", Verdict::WrongLength},
        CodiceFiscaleCase{u"RSSMRA80A01H501UX", Verdict::WrongLength},
        CodiceFiscaleCase{u"", Verdict::WrongLength}));
// clang-format on

TEST(CodiceFiscale, CheckCharacterNeedsFifteenCharactersFromTheTables)
{
    // The check character comes from exactly 15 upper-case characters. Fourteen, a '[' or lower
    // case give none, so the upper-casing that lets "rssmra80a01h501u" pass happens in
    // checkCodiceFiscale.
    EXPECT_EQ(Validators::codiceFiscaleCheckCharacter(QStringLiteral("RSSMRA80A01H501")), QChar(u'U'));
    EXPECT_EQ(Validators::codiceFiscaleCheckCharacter(QStringLiteral("RSSMRA80A01H50")), std::nullopt);
    EXPECT_EQ(Validators::codiceFiscaleCheckCharacter(QStringLiteral("RSSMRA80A01H50[")), std::nullopt);
    EXPECT_EQ(Validators::codiceFiscaleCheckCharacter(QStringLiteral("rssmra80a01h501")), std::nullopt);
}

// ---- partita IVA ----

struct PartitaIvaCase {
    const char16_t *number;
    Verdict verdict;
    // Read only for valid cases; the invalid rows leave it null.
    const char16_t *office;
};

class PartitaIvaTest : public ::testing::TestWithParam<PartitaIvaCase>
{
};

TEST_P(PartitaIvaTest, GivesVerdictAndOffice)
{
    const PartitaIvaCase &c = GetParam();
    const Validators::Report report = Validators::checkPartitaIva(QString::fromUtf16(c.number));
    EXPECT_EQ(report.verdict, c.verdict);
    if (c.verdict == Verdict::Valid) {
        // A valid report ends with the office and a full stop, so an unknown office leaves "Comune
        // di ." as it stands.
        EXPECT_EQ(report.text,
                  QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                 "E' stato rilasciato dall'Ufficio IVA del Comune di ")
                      + QString::fromUtf16(c.office) + u'.');
    }
}

// The office comes from the three digits before the last one, the check digit: "12345670587" gives
// "058", Roma 1, and "76543211205" gives "120", Bologna 2. The codes "000" and "103" find no
// office, yet the number is still Valid. A letter or a blank keeps the length at 11, so the
// verdict is Invalid, not WrongLength.
INSTANTIATE_TEST_SUITE_P(Numbers, PartitaIvaTest,
                         // clang-format off
    ::testing::Values(
        PartitaIvaCase{u"12345670587", Verdict::Valid, u"Roma 1"},
        PartitaIvaCase{u"76543211205", Verdict::Valid, u"Bologna 2"},
        PartitaIvaCase{u"12345671213", Verdict::Valid, u"Napoli 2"},
        PartitaIvaCase{u"12345671023", Verdict::Valid, u"Napoli 2"},
        PartitaIvaCase{u"01234561015", Verdict::Valid, u"Bologna 2"},
        PartitaIvaCase{u"55512340401", Verdict::Valid, u"Forlì"},
        PartitaIvaCase{u"12345670009", Verdict::Valid, u""},
        PartitaIvaCase{u"00000000000", Verdict::Valid, u""},
        PartitaIvaCase{u"99999991039", Verdict::Valid, u""},
        PartitaIvaCase{u"12345670588", Verdict::Invalid, nullptr},
        PartitaIvaCase{u"12345670578", Verdict::Invalid, nullptr},
        // A letter pasted in is a wrong number, not a wrong length.
        PartitaIvaCase{u"1234567058A", Verdict::Invalid, nullptr},
        PartitaIvaCase{u"A2345670587", Verdict::Invalid, nullptr},
        PartitaIvaCase{u"1234567058 ", Verdict::Invalid, nullptr},
        PartitaIvaCase{u"1234567058", Verdict::WrongLength, nullptr},
        PartitaIvaCase{u"123456705870", Verdict::WrongLength, nullptr},
        PartitaIvaCase{u"", Verdict::WrongLength, nullptr}));
// clang-format on

TEST(PartitaIva, OfficeTableCoversItsCodesOnly)
{
    // Codes 101, 102, 120 and 121 have offices, while 103 to 119 and 122 have none. A code must be
    // exactly three digits: "58", "5 8" and "-58" all give an empty name.
    const struct {
        const char16_t *code;
        const char16_t *office;
    } cases[] = {
        {u"001", u"Torino"},
        {u"010", u"Genova 1"},
        {u"058", u"Roma 1"},
        {u"096", u"Monza (Milano 2)"},
        {u"099", u"Chiavari (Genova 2)"},
        {u"100", u"Roma 2"},
        {u"101", u"Bologna 2"},
        {u"102", u"Napoli 2"},
        {u"120", u"Bologna 2"},
        {u"121", u"Napoli 2"},
        {u"000", u""},
        {u"103", u""},
        {u"119", u""},
        {u"122", u""},
        {u"999", u""},
        {u"58", u""},
        {u"5 8", u""},
        {u"-58", u""},
    };
    // The streamed code names the failing row in gtest's output.
    for (const auto &c : cases)
        EXPECT_EQ(Validators::ufficioIva(QString::fromUtf16(c.code)), QString::fromUtf16(c.office))
            << QString::fromUtf16(c.code).toStdString();
}

// ---- credit card ----

struct CardCase {
    const char16_t *text;
    Verdict verdict;
    const char16_t *network;
};

class CardTest : public ::testing::TestWithParam<CardCase>
{
};

TEST_P(CardTest, GivesVerdictAndNetwork)
{
    const CardCase &c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    // The report's text repeats the input after trimControls, so separators typed inside the
    // number stay in the message.
    const Validators::Report report = Validators::checkCarta(text);
    EXPECT_EQ(report.verdict, c.verdict);
    if (c.verdict == Verdict::Valid) {
        EXPECT_EQ(report.text,
                  QStringLiteral("Il numero di carta di credito ") + Validators::trimControls(text)
                      + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ")
                      + QString::fromUtf16(c.network) + u'.');
    }
}

// The network is read from the leading characters of the text: "3-0569309025904" has the same
// digits as a Diner's Club number but starts with "3-", so no network is found. "7000000000000005"
// and "0000000000000000" both pass the Luhn sum, yet their verdict is Invalid. Letters alone give
// Invalid, while empty or blank-only text gives Empty.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CardTest,
    // clang-format off
    ::testing::Values(
        CardCase{u"4111111111111111", Verdict::Valid, u"Visa"},
        CardCase{u"4012888888881881", Verdict::Valid, u"Visa"},
        CardCase{u"4222222222222", Verdict::Valid, u"Visa"},
        CardCase{u"4111111111111111110", Verdict::Valid, u"Visa"},
        CardCase{u"5555555555554444", Verdict::Valid, u"MasterCard"},
        CardCase{u"5105105105105100", Verdict::Valid, u"MasterCard"},
        CardCase{u"6011111111111117", Verdict::Valid, u"Discover"},
        CardCase{u"378282246310005", Verdict::Valid, u"American Express"},
        CardCase{u"371449635398431", Verdict::Valid, u"American Express"},
        CardCase{u"30569309025904", Verdict::Valid, u"Diner's Club / Carte Blanche"},
        CardCase{u"38520000023237", Verdict::Valid, u"Diner's Club / Carte Blanche"},
        CardCase{u"3530111333300000", Verdict::Valid, u"JCB"},
        // Separators are dropped from the digits but kept in the message.
        CardCase{u"4111 1111-1111 1111 ", Verdict::Valid, u"Visa"},
        // Only the first 20 characters are read: the 21st digit would break the check.
        CardCase{u"411111111111111111155", Verdict::Valid, u"Visa"},
        CardCase{u"4111 1111 1111 1111 9", Verdict::Valid, u"Visa"},
        CardCase{u"3200000000000002", Verdict::ValidUnknownNetwork, nullptr},
        CardCase{u"3900000000000005", Verdict::ValidUnknownNetwork, nullptr},
        // The network is read from the text, not from the digits.
        CardCase{u"3-0569309025904", Verdict::ValidUnknownNetwork, nullptr},
        CardCase{u"7000000000000005", Verdict::Invalid, nullptr},
        CardCase{u"0000000000000000", Verdict::Invalid, nullptr},
        CardCase{u"4111111111111112", Verdict::Invalid, nullptr},
        CardCase{u"ABCD", Verdict::Invalid, nullptr},
        CardCase{u"", Verdict::Empty, nullptr},
        CardCase{u" \t ", Verdict::Empty, nullptr}));
// clang-format on

TEST(Card, ChangingTheLastDigitOfAPublishedTestNumberMakesItWrong)
{
    // Each of these passes the check as published; the Luhn sum catches any change to a single
    // digit, so each altered copy must fail.
    const char16_t *published[] = {
        u"4111111111111111", u"5555555555554444", u"6011111111111117",
        u"378282246310005",  u"30569309025904",   u"3530111333300000",
    };
    for (const char16_t *number : published) {
        const QString changed = changeLastDigit(QString::fromUtf16(number));
        EXPECT_EQ(Validators::checkCarta(changed).verdict, Verdict::Invalid) << changed.toStdString();
    }
}

TEST(Card, ResultCodeIsTheFirstDigitMinusTwoOnlyWhenTheCheckPasses)
{
    // American Express starts with 3 and gives 1; Visa 4 gives 2; Discover 6 gives 4. A number
    // that fails the Luhn sum, or an empty text, gives 0.
    EXPECT_EQ(Validators::cardResultCode(QStringLiteral("378282246310005")), 1);
    EXPECT_EQ(Validators::cardResultCode(QStringLiteral("4111111111111111")), 2);
    EXPECT_EQ(Validators::cardResultCode(QStringLiteral("6011111111111117")), 4);
    EXPECT_EQ(Validators::cardResultCode(QStringLiteral("6011111111111118")), 0);
    EXPECT_EQ(Validators::cardResultCode(QString()), 0);
    // Luhn worked through by hand: "0" sums to 0, and in "18" the 1 is doubled to 2, so 2 + 8 =
    // 10; both are multiples of 10. "1" sums to 1 and fails.
    EXPECT_TRUE(Validators::passesLuhn(QStringLiteral("0")));
    EXPECT_TRUE(Validators::passesLuhn(QStringLiteral("18")));
    EXPECT_FALSE(Validators::passesLuhn(QStringLiteral("1")));
}

// ---- IBAN ----

struct IbanCase {
    const char16_t *text;
    Verdict verdict;
};

class IbanTest : public ::testing::TestWithParam<IbanCase>
{
};

TEST_P(IbanTest, GivesVerdict)
{
    const IbanCase &c = GetParam();
    EXPECT_EQ(Validators::checkIban(QString::fromUtf16(c.text)).verdict, c.verdict);
}

// Lower case and blanks around the IBAN are accepted. Blanks inside it count toward the 27
// characters, so the grouped form, 33 characters long, gives WrongLength. Changing the check
// digits, the national check letter or the last digit gives Invalid.
INSTANTIATE_TEST_SUITE_P(Ibans, IbanTest,
                         // clang-format off
    ::testing::Values(
        IbanCase{u"IT60X0542811101000000123456", Verdict::Valid},
        IbanCase{u"IT53A0306909606100000063019", Verdict::Valid},
        IbanCase{u"it60x0542811101000000123456", Verdict::Valid},
        IbanCase{u"  IT60X0542811101000000123456\t", Verdict::Valid},
        IbanCase{u"IT60X0542811101000000123457", Verdict::Invalid},
        IbanCase{u"IT61X0542811101000000123456", Verdict::Invalid},
        IbanCase{u"IT60Y0542811101000000123456", Verdict::Invalid},
        // A character that is neither letter nor digit spoils the computation.
        IbanCase{u"IT60X054281110100000012345-", Verdict::Invalid},
        IbanCase{u"IT60X054281110100000012345à", Verdict::Invalid},
        IbanCase{u"IT60X054281110100000012345", Verdict::WrongLength},
        IbanCase{u"IT60 X054 2811 1010 0000 0123 456", Verdict::WrongLength},
        IbanCase{u"", Verdict::WrongLength}));
// clang-format on

TEST(Iban, PreparationMovesTheCountryToTheEndAndSpellsLettersAsNumbers)
{
    // The first four characters "IT60" move to the end, and letters become two digits from A = 10:
    // X = 33, I = 18, T = 29. So "X0542811101000000123456" + "IT60" becomes "33"
    // "0542811101000000123456" "18" "29" "60".
    EXPECT_EQ(Validators::ibanDigitString(QStringLiteral("IT60X0542811101000000123456")),
              QStringLiteral("330542811101000000123456182960"));
    // A leading "iban" and the blanks are dropped before the four characters move: "X054" + "IT60"
    // gives "33" "054" "18" "29" "60".
    EXPECT_EQ(Validators::ibanDigitString(QStringLiteral("iban IT60 X054")), QStringLiteral("33054182960"));
}

TEST(Iban, Mod97WorksPieceByPiece)
{
    // The ISO 7064 example and a number far beyond 64 bits.
    EXPECT_EQ(Validators::mod97(QStringLiteral("3214282912345698765432161182")), 1);
    // The remainder is found piece by piece, so 30-digit strings work; a remainder of 1 is what
    // makes an IBAN valid.
    EXPECT_EQ(Validators::mod97(QStringLiteral("330542811101000000123456182960")), 1);
    // 100 = 97 + 3, and 97 × 10^20 leaves 0.
    EXPECT_EQ(Validators::mod97(QStringLiteral("100")), 3);
    EXPECT_EQ(Validators::mod97(QStringLiteral("9700000000000000000000")), 0);
    EXPECT_EQ(Validators::mod97(QStringLiteral("123456789012")), int(123456789012LL % 97));
    // Any non-digit, a leading '+' included, gives 0, as does empty input. Since a valid IBAN
    // needs 1, a broken digit string can never pass; "+98" would otherwise leave 98 mod 97 = 1.
    EXPECT_EQ(Validators::mod97(QStringLiteral("3214282912345698765432161182-")), 0);
    EXPECT_EQ(Validators::mod97(QStringLiteral("+98")), 0);
    EXPECT_EQ(Validators::mod97(QString()), 0);
}

// ---- messages ----

TEST(Messages, EachVerdictHasItsTextAndBoxKind)
{
    // Each report is computed when the array is built, so the loop below only compares its fields.
    const struct {
        Validators::Report report;
        Verdict verdict;
        MessageKind kind;
        const char16_t *text;
    } cases[] = {
        {Validators::checkCodiceFiscale(QStringLiteral("RSSMRA")), Verdict::WrongLength, MessageKind::Warning,
         u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."},
        {Validators::checkCodiceFiscale(QStringLiteral("RSSMRA80A01H501U")), Verdict::Valid, MessageKind::Information,
         u"Il codice fiscale digitato è VALIDO."},
        {Validators::checkCodiceFiscale(QStringLiteral("RSSMRA80A01H501X")), Verdict::Invalid, MessageKind::Warning,
         u"Attenzione: il codice fiscale digitato è ERRATO."},
        {Validators::checkPartitaIva(QStringLiteral("123")), Verdict::WrongLength, MessageKind::Warning,
         u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."},
        {Validators::checkPartitaIva(QStringLiteral("12345670009")), Verdict::Valid, MessageKind::Information,
         u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di "
         u"."},
        {Validators::checkPartitaIva(QStringLiteral("12345670000")), Verdict::Invalid, MessageKind::Warning,
         u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
         u"informazioni relative all'Ufficio IVA che lo ha rilasciato."},
        {Validators::checkCarta(QString()), Verdict::Empty, MessageKind::Warning,
         u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."},
        {Validators::checkCarta(QStringLiteral(" 4111111111111111 ")), Verdict::Valid, MessageKind::Information,
         u"Il numero di carta di credito 4111111111111111 risulta valido.\r\n\r\nLa carta di credito è del tipo Visa."},
        {Validators::checkCarta(QStringLiteral("3200000000000002")), Verdict::ValidUnknownNetwork,
         MessageKind::Information,
         u"Il numero di carta di credito 3200000000000002 risulta formalmente valido.\r\n\r\nNon è però possibile "
         u"determinare il circuito della carta di credito."},
        {Validators::checkCarta(QStringLiteral("4111111111111112")), Verdict::Invalid, MessageKind::Warning,
         u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni "
         u"relative al tipo di carta di credito."},
        {Validators::checkIban(QStringLiteral("IT60")), Verdict::WrongLength, MessageKind::Warning,
         u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."},
        {Validators::checkIban(QStringLiteral("IT60X0542811101000000123456")), Verdict::Valid, MessageKind::Information,
         u"L'IBAN digitato è VALIDO."},
        {Validators::checkIban(QStringLiteral("IT60X0542811101000000123455")), Verdict::Invalid, MessageKind::Warning,
         u"Attenzione: l'IBAN digitato è ERRATO!"},
    };
    // WrongLength, Invalid and Empty come as warnings, Valid and ValidUnknownNetwork as
    // information. The whole text, line breaks included, must match.
    for (const auto &c : cases) {
        EXPECT_EQ(c.report.verdict, c.verdict) << c.report.text.toStdString();
        EXPECT_EQ(c.report.kind, c.kind) << c.report.text.toStdString();
        EXPECT_EQ(c.report.text, QString::fromUtf16(c.text));
        // keepsWindowOpen must be true exactly for WrongLength and Empty, and false for every
        // other verdict.
        EXPECT_EQ(c.report.keepsWindowOpen(), c.verdict == Verdict::WrongLength || c.verdict == Verdict::Empty);
    }
}

} // namespace
