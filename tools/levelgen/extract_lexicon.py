#!/usr/bin/env python3
"""Derives the word lists in data/lexicon/ from Debian's Arabic language packages.

Run once by hand when the lists need refreshing; the outputs are committed so the
build never needs these packages. Needs (apt): tesseract-ocr tesseract-ocr-ara
(combine_tessdata, dawg2wordlist, ara.traineddata), hunspell hunspell-ar.

Outputs:
  data/lexicon/valid_words.txt  attested words (tesseract-ocr-ara word list) that
                                hunspell-ar accepts, normalised, one per line, sorted
  data/lexicon/candidates.tsv   word<TAB>score: valid words of 2..7 letters without an
                                attached article, scored by how many attested forms
                                carry them with a clitic prefix or suffix (a rough
                                commonness figure used when proposing answers)
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "lexicon")
TRAINED = "/usr/share/tesseract-ocr/5/tessdata/ara.traineddata"
HUNSPELL_DIC = "/usr/share/hunspell/ar.dic"

DIACRITICS = re.compile("[\u064B-\u065F\u0670\u0640]")  # harakat, superscript alef, tatweel
ARABIC_WORD = re.compile("[\u0621-\u063A\u0641-\u064A]+")


def normalise(word):
    word = DIACRITICS.sub("", word.strip())
    return word.replace("\u06CC", "\u064A").replace("\u06A9", "\u0643")


def tesseract_words(tmp):
    subprocess.run(["combine_tessdata", "-u", TRAINED, os.path.join(tmp, "ara.")],
                   check=True, stdout=subprocess.DEVNULL)
    listing = os.path.join(tmp, "words.txt")
    subprocess.run(["dawg2wordlist", os.path.join(tmp, "ara.lstm-unicharset"),
                    os.path.join(tmp, "ara.lstm-word-dawg"), listing], check=True)
    words = set()
    with open(listing, encoding="utf-8") as f:
        for line in f:
            w = normalise(line)
            if 2 <= len(w) <= 9 and ARABIC_WORD.fullmatch(w):
                words.add(w)
    return words


def hunspell_rejects(words):
    text = "\n".join(sorted(words)) + "\n"
    res = subprocess.run(["hunspell", "-d", "ar", "-l"], input=text, capture_output=True,
                         text=True, check=True)
    return set(res.stdout.split())


def excluded_sections():
    """Words of the proper-name, stop-word and particle sections of ar.dic: never answers.

    names.dic opens with the proper names and letter names, then goes on (from its
    "####الأسماء####" heading) with the common nouns and participles, which are the best
    answers of all and must stay candidates.
    """
    out, section = set(), None
    with open(HUNSPELL_DIC, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.endswith(".dic") and not line.startswith("#"):
                section = line
                continue
            if section == "names.dic" and line.startswith("####الأسماء"):
                section = "nouns"
                continue
            if not line or line[0] in ":#":
                continue
            if section in ("names.dic", "stopwords.dic", "tools.dic"):
                out.add(normalise(line.split("/")[0].split("\t")[0]))
    return out


PREFIXES = ["", "و", "ف", "ب", "ل", "ك", "ال", "وال", "بال", "لل", "فال", "كال", "ولل",
            "وب", "ول", "فب", "فل", "س", "وس", "فس"]
SUFFIXES = ["", "ه", "ها", "هم", "هما", "هن", "ك", "كم", "كن", "ي", "نا", "ات", "ون", "ين",
            "ان", "وا", "ني", "تم", "ت", "تما"]


def family_counts(words):
    fam = collections.Counter()
    for w in words:
        for p in PREFIXES:
            if not w.startswith(p):
                continue
            rest = w[len(p):]
            for s in SUFFIXES:
                if s and not rest.endswith(s):
                    continue
                core = rest[:len(rest) - len(s)] if s else rest
                if len(core) < 2:
                    continue
                fam[core] += 1
                if s and core.endswith("ت"):
                    fam[core[:-1] + "ة"] += 1
    return fam


def looks_cliticised(w, valid):
    if w.startswith("ال"):
        return True
    if w[0] in "وف" and len(w) >= 4 and w[1:] in valid:
        return True
    for s in ("ه", "ها", "هم", "هما", "كم", "نا"):
        if w.endswith(s) and len(w) - len(s) >= 3 and w[:-len(s)] in valid:
            return True
    return False


def main():
    with tempfile.TemporaryDirectory() as tmp:
        attested = tesseract_words(tmp)
    valid = attested - hunspell_rejects(attested)
    fam = family_counts(attested)
    names = excluded_sections()
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "valid_words.txt"), "w", encoding="utf-8") as f:
        for w in sorted(valid):
            f.write(w + "\n")
    rows = []
    for w in valid:
        if 2 <= len(w) <= 7 and w not in names and not looks_cliticised(w, valid):
            rows.append((w, fam[w]))
    rows.sort()
    with open(os.path.join(OUT, "candidates.tsv"), "w", encoding="utf-8") as f:
        for w, score in rows:
            f.write(f"{w}\t{score}\n")
    print(f"attested {len(attested)}, valid {len(valid)}, candidates {len(rows)}",
          file=sys.stderr)


if __name__ == "__main__":
    main()
