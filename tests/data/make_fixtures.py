#!/usr/bin/env python3
"""Writes the golden archive files used by tests/storage/tst_golden.cpp.

The bytes are composed here from the documented file format alone (field order, capacities,
the two text encodings and Windows-1252), independently of the program's own encoder, so that
the test can compare the program against them. Run from this folder:

    python3 make_fixtures.py

and commit the .pro files it writes.
"""

# (name, capacity) in file order; a field of capacity N takes N + 1 bytes.
MENU_FIELDS = (
    [("Titolo", 120), ("Stagione", 50), ("Coperto", 15), ("Avvertenze", 250)]
    + [("Nome%02d" % k, 120) for k in range(1, 11)]
    + [("Descrizione%02d" % k, 250) for k in range(1, 11)]
    + [("Prezzo%02d" % k, 15) for k in range(1, 11)]
    + [("Allergeni", 250), ("Note", 250), ("Segnalato", 2)]
)

RECIPE_FIELDS = [
    ("Nome", 120), ("Portata", 50), ("Nazionalita", 50), ("Difficolta", 50), ("Vino", 50),
    ("Tempo", 30), ("Calorie", 30), ("Ingredienti", 5000), ("Preparazione", 5000),
    ("Descrizione", 250), ("Prezzo", 15), ("Fonte", 50), ("Servizio", 250), ("Note", 250),
    ("Segnalata", 2),
    ("File01", 250), ("File02", 250), ("File03", 250),
    ("Desc01", 250), ("Desc02", 250), ("Desc03", 250),
]

MENU_RECORDS = [
    {
        "Titolo": "Menù di Primavera",
        "Stagione": "Primavera 2024",
        "Coperto": "2,50",
        "Avvertenze": "Prezzi in € IVA inclusa",
        "Nome01": "Risotto alla milanese",
        "Descrizione01": "Zafferano, midollo e Grana Padano",
        "Prezzo01": "12,50",
        "Nome02": "Cotoletta con patate",
        "Descrizione02": "Lombata di vitello impanata – fritta nel burro",
        "Prezzo02": "18,00",
        "Nome10": "Caffè",
        "Descrizione10": "Espresso “della casa”",
        "Prezzo10": "1,50",
        "Allergeni": "Glutine, latte, uova",
        "Note": "Il menù può subire variazioni.",
        "Segnalato": "Sì",
    },
    {
        "Titolo": ("Degustazione d'autunno " * 6)[:120],
        "Coperto": "0",
        "Nome05": "Tiramisù",
        "Prezzo05": "6",
        "Segnalato": "No",
    },
]

RECIPE_RECORDS = [
    {
        "Nome": "Tortellini in brodo",
        "Portata": "Primi piatti",
        "Nazionalita": "Italiana",
        "Difficolta": "Media",
        "Vino": "Lambrusco di Sorbara",
        "Tempo": "3 ore",
        "Calorie": "450",
        "Ingredienti": "Farina 00: 300 g\r\nUova: 3\r\nLonza di maiale: 100 g\r\n"
                       "Prosciutto crudo: 100 g\r\nMortadella: 150 g\r\nBrodo di cappone: 2 l",
        "Preparazione": "Rosolare la lonza nel burro, tritarla con prosciutto e mortadella.\r\n"
                        "Tirare la sfoglia sottile, tagliarla a quadretti di 3 cm e farcirli.\r\n"
                        "Chiudere a cappelletto e cuocere nel brodo bollente per 3 minuti.",
        "Descrizione": "Tortellini fatti a mano serviti nel brodo di cappone",
        "Prezzo": "9,50",
        "Fonte": "Ricettario di famiglia",
        "Servizio": "In piatto fondo, ben caldo",
        "Note": "Si può congelare crudo; costo ≈ 2 €",  # '≈' is outside the code page
        "Segnalata": "Sì",
        "File01": "tortellini.pdf",
        "Desc01": "Scheda stampabile",
    },
]


def zero_terminated(text, capacity):
    data = text.encode("cp1252", errors="replace")[:capacity]
    return data + b"\0" * (capacity + 1 - len(data))


def length_prefixed(text, capacity):
    data = text.strip("".join(chr(c) for c in range(33))).encode("cp1252", errors="replace")[:capacity]
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def record(fields, values, encode):
    unknown = set(values) - {name for name, _ in fields}
    assert not unknown, unknown
    return b"".join(encode(values.get(name, ""), capacity) for name, capacity in fields)


def main():
    menu = b"".join(record(MENU_FIELDS, r, length_prefixed) for r in MENU_RECORDS)
    assert len(menu) == 2 * 4824
    with open("menu_two_records.pro", "wb") as f:
        f.write(menu)

    recipe = b"".join(record(RECIPE_FIELDS, r, zero_terminated) for r in RECIPE_RECORDS)
    assert len(recipe) == 12718
    with open("recipe_one_record.pro", "wb") as f:
        f.write(recipe)


if __name__ == "__main__":
    main()
