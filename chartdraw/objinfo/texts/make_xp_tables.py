#!/usr/bin/env python3
"""Writes chartdraw/objinfo/texts/generated/xp_english_tables.cpp (the English phrase words, attribute
names and system texts of the object descriptions as length-prefixed text
tables, the system-text index table and the attribute encoding table) and
xp_<language>_tables.cpp with the three text tables of French, Spanish,
German and Italian, entry for entry with English.

A translated text missing from a language's source keeps its English text.

Run from the repository root:  python3 chartdraw/objinfo/texts/make_xp_tables.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import english_values as ev  # noqa: E402
import french_texts  # noqa: E402
import german_texts  # noqa: E402
import italian_texts  # noqa: E402
import spanish_texts  # noqa: E402

LANGUAGES = [("French", french_texts), ("Spanish", spanish_texts), ("German", german_texts),
             ("Italian", italian_texts)]

COLOURS = ["white", "black", "red", "green", "blue", "yellow", "grey", "brown", "amber", "violet",
           "orange", "magenta", "pink"]

PHRASE_WORDS = (
    [".", "Abbreviated description:", "light", "a period of", "seconds", "a range of", "miles",
     "fixed light", "fog signal", "daymark", "topmark", "having", "with", "and", "-"]
    + COLOURS * 6
    + ["flashing", "long-flashing", "quick-flashing", "very quick-flashing", "ultra quick-flashing",
       "isophase", "occulting", "interrupted quick-flashing", "interrupted very quick-flashing",
       "interrupted ultra quick-flashing", "Morse code", "fixed/flashing", "flashing/long-flashing",
       "occulting/flashing", "fixed/long-flashing", "occulting alternating",
       "long-flashing alternating", "flash alternating", "group alternating"]
    + ["quick-flashing plus long flashing", "very quick-flashing plus long-flashing",
       "ultra quick-flashing plus long-flashing", "alternating", "fixed and alternating flashing"]
    + ["an explosive", "a diaphone as", "a siren as", "a nautophone as", "a reed as", "a tyfon as",
       "a bell as", "a whistle as", "a gong as", "a horn as"]
    + ["cardinal buoy", "installation buoy", "caution buoy", "lateral buoy", "safe water buoy",
       "special purpose buoy"]
    + ["cardinal beacon", "caution beacon", "lateral beacon", "safe water beacon",
       "special purpose beacon"]
    + ["North", "East", "South", "West"]
    + ["dolphin (mooring/warping facility)", "deviation dolphin (mooring/warping facility)", "bollard",
       "tie-up wall (mooring/warping facility)", "post or pile (mooring/warping facility)",
       "chain/wire (mooring/warping facility)", "mooring buoy"]
    + ["(nun, i.e.conical shape)", "(can, i.e. cylindrical shape)", "(shape: spherical)",
       "(shape: pillar)", "(shape: spar)", "(shape: barrel)", "(super-buoy)", "(ice buoy)"]
    + ["(stake, pole, perch or post)", "(withy)", "(shape: tower)", "(shape: lattice)", "(shape: pile)",
       "(shape: cairn)", "(buoyant)"]
    + ["; shape: cone, point up", "; shape: cone, point down", "; shape: sphere", "; shape: two spheres",
       "; shape: cylinder (can)", "; shape: board", ", X-shape (St. Andrew's cross)",
       "; shape: upright cross (St George's cross)", "; shape: cube, point up",
       "; shape:two cones, point to point", "; shape: two cones, base to base",
       "; shape: rhombus (diamond)", "; shape: two cones (points upward)",
       "; shape: two cones (points downward)", "; shape: besom, point up (broom or perch)",
       "; shape: besom, point down (broom or perch)", "; shape: flag", "; shape: sphere over rhombus",
       "; shape: square", "; shape: horizontal rectangle,", "; shape: vertical rectangle",
       "; shape: trapezium, up", "; shape: trapezium, down", "; shape: triangle, point up",
       "; shape: triangle, point down", "; shape: circle",
       "; shape: two upright crosses (one over the other)", ", T-shape",
       "; shape: triangle pointing up over a circle", "; shape: upright cross over a circle",
       "; shape: rhombus over a circle", "; shape: circle over a triangle pointing up", "Other Info"]
    + ["Vertical Soundings", ""])

CLASS_NAMES = {20: "Association", 21: "Aggregation"}
EMPTY_ID = 1376


def value_names(row):
    acronym, name, code, letter, first, count, unnamed, names = row
    if names:
        it = iter(names)
        return [None if v in unnamed else next(it) for v in range(1, count + 1)]
    if acronym in ev.MORE_NAMES:
        return ev.MORE_NAMES[acronym]
    return [None if v in unnamed else "Value %d" % v for v in range(1, count + 1)]


def build():
    system = {1: "ERROR TEXT (ENGLISH)", 2: "Data not available", 3: "Unknown"}
    keys = {2: ("fixed", 2), 3: ("fixed", 3)}
    index_to_id = {0: 1, 1: 2, 2: 3}
    next_id = 4
    for row in ev.VALUES:
        if row[0] == "catser":
            next_id = 1423
        for v, text in enumerate(value_names(row), start=1):
            index = row[4] + v - 1
            if text is None:
                index_to_id[index] = EMPTY_ID
            else:
                system[next_id] = text
                keys[next_id] = ("value", row[0], v)
                index_to_id[index] = next_id
                next_id += 1
    assert next_id == 1511, next_id
    classes = {c: (CLASS_NAMES.get(c) or n) for c, _, n in ev.CLASSES}
    for c in range(160):
        system[1201 + c] = classes[c]
        keys[1201 + c] = ("class", c)
        index_to_id[1332 + 2 * c] = 1201 + c
    for c in range(200, 214):
        system[1361 + c - 200] = classes[c]
        keys[1361 + c - 200] = ("class", c)
        index_to_id[1652 + 2 * (c - 200)] = 1361 + c - 200
    system[1375] = "Unknown code"
    keys[1375] = ("class", 216)
    system[EMPTY_ID] = ""
    system[1377] = "ILLEGAL"
    for i, n in ev.LAYERS:
        system[i] = n
        keys[i] = ("layer", i)
    system[1511] = "Port Service Guide"
    system[1512] = "Panoramic Photo"
    keys[1511], keys[1512] = ("class", 214), ("class", 215)
    keys[1377] = ("fixed", 1377)
    system[1513] = ""
    index_to_id[1680], index_to_id[1682], index_to_id[1684] = 1511, 1512, 1375
    for i in range(1333, 1686, 2):
        index_to_id[i] = EMPTY_ID
    assert sorted(system) == list(range(1, 1514))
    assert sorted(index_to_id) == list(range(1686)), set(range(1686)) - set(index_to_id)

    names = {0: "", 227: ""}
    rows = {}
    for row in ev.VALUES:
        names[row[2]] = row[1]
        rows[row[2]] = (row[0], row[3], row[4])
    for code, acronym, letter, name in ev.OTHER_ATTRIBUTES:
        names[code] = name
        rows[code] = (acronym, letter, 0)
    assert sorted(names) == list(range(228))
    attributes = [names[c] for c in range(228)] + [""]
    return system, keys, index_to_id, attributes, rows


def table_bytes(texts, limit=50):
    out = []
    for t in texts:
        b = t.encode("cp1252")
        assert len(b) <= limit, t
        out.append((t, bytes([len(b)]) + b))
    return out


def emit_table(f, name, texts, limit=50):
    f.write("const uint8_t %s[] = {\n" % name)
    for i, (t, b) in enumerate(table_bytes(texts, limit), start=1):
        f.write("    // %d %s\n    %s,\n" % (i, t.replace("\\", "/"), ", ".join("0x%02X" % x for x in b)))
    f.write("};\n\n")


def phrase_words(lang):
    words = list(lang.JOINING)
    for block in lang.COLOUR_BLOCKS:
        assert len(block) == 13
        words += block
    words += list(lang.WORDS) + [""]
    assert len(words) == 199
    return words


def translated(lang, key, english):
    """The language's text for one system-text entry, or None."""
    kind = key[0]
    if kind == "fixed":
        return getattr(lang, "FIXED", {}).get(key[1])
    if kind == "class":
        return getattr(lang, "CLASSES", {}).get(key[1])
    if kind == "layer":
        return getattr(lang, "LAYERS", {}).get(key[1])
    names = getattr(lang, "VALUES", {}).get(key[1])
    if names is None:
        return None
    assert len(names) >= key[2], key
    return names[key[2] - 1]


def language_tables(lang, system, keys, attributes):
    texts = {1: lang.ERROR_TEXT, 1376: "", 1513: ""}
    missing = []
    for i in range(2, 1513):
        if i in texts:
            continue
        t = translated(lang, keys[i], system[i]) if i in keys else None
        if t is None:
            missing.append(i)
            t = system[i]
        texts[i] = t
    names = []
    for code, english in enumerate(attributes):
        t = getattr(lang, "ATTRIBUTES", {}).get(code) if english else ""
        names.append(english if t is None else t)
    return [texts[i] for i in range(1, 1514)], names, missing


def write_language(name, lang, system, keys, attributes):
    texts, names, missing = language_tables(lang, system, keys, attributes)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated",
                        "xp_%s_tables.cpp" % name.lower())
    with open(path, "w", encoding="utf-8") as f:
        f.write("// Generated by chartdraw/objinfo/texts/make_xp_tables.py from %s_texts.py; do not edit.\n"
                % name.lower())
        f.write("// %s text tables of the object descriptions (Windows-1252).\n" % name)
        f.write('#include "chartdraw/objinfo/xp_lang_tables.h"\n\n')
        emit_table(f, "xp_%sTable" % name, phrase_words(lang), 49)
        emit_table(f, "xp_%sAttributeTable" % name, names)
        emit_table(f, "xp_%sSystemTextResourcesTable" % name, texts)
    return missing


def main():
    system, keys, index_to_id, attributes, rows = build()
    assert len(PHRASE_WORDS) == 199
    for name, lang in LANGUAGES:
        missing = write_language(name, lang, system, keys, attributes)
        print("%s: %d system texts kept in English" % (name, len(missing)))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated", "xp_english_tables.cpp")
    with open(path, "w", encoding="utf-8") as f:
        f.write("// Generated by chartdraw/objinfo/texts/make_xp_tables.py from english_values.py; do not edit.\n")
        f.write("// English text tables of the object descriptions and the language-independent\n")
        f.write("// index tables that lead to their entries.\n")
        f.write('#include "chartdraw/objinfo/xp_lang_tables.h"\n\n')
        emit_table(f, "xp_EnglishTable", PHRASE_WORDS, 49)
        emit_table(f, "xp_EnglishAttributeTable", attributes)
        emit_table(f, "xp_EnglishSystemTextResourcesTable", [system[i] for i in range(1, 1514)])
        f.write("const uint32_t xp_SystemTextResourcesLL[XP_SYSTEM_TEXT_INDEXES] = {\n")
        ids = [index_to_id[i] for i in range(1686)]
        for i in range(0, len(ids), 12):
            f.write("    %s,\n" % ", ".join(str(x) for x in ids[i:i + 12]))
        f.write("};\n\n")
        f.write("const XP_AttributeRow xp_sglAttributeEncodingTable[XP_ATTRIBUTE_ROWS] = {\n")
        for code in range(261):
            if code in rows:
                acronym, letter, first = rows[code]
                chars = ", ".join("'%s'" % c for c in acronym.ljust(6))
                f.write("    {{%s}, {0, 0}, %d, '%s', {0, 0, 0}, %d},\n" % (chars, code, letter, first))
            else:
                f.write("    {},\n")
        f.write("};\n")


if __name__ == "__main__":
    main()
