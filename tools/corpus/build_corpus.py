#!/usr/bin/env python3
"""Builds the labelled detection corpora from their authored sources.

tests/data/detection/source/<prefix>-*.txt becomes tests/data/detection/<prefix>.jsonl:
one text per line, {"id", "kind", "text", "entities": [{"type", "start", "end"}]}, offsets in
UTF-16 code units of the text without markup (the engine's offsets). Files are read in name
order and texts in file order, so the output only changes when a source does.

A source file holds texts that each start with a header line "### <id> | <kind>" and run to
the next header; blank lines around a text are dropped. A labelled span is written
"⟦TYPE|value⟧". Any fault (unknown type or kind, repeated id, unbalanced or nested markup,
an invalid card/ID/IBAN number) stops the build with file:line.

--check writes nothing and exits 1 when a committed JSONL file differs from its sources.
"""

import argparse
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "tests" / "data" / "detection"

# en and zh are the corpora; sample is the builder's and the evaluator's own smoke corpus.
PREFIXES = ("en", "zh", "sample")

TYPES = {
    "PERSON", "ADDRESS", "COMPANY", "PHONE", "EMAIL", "CREDIT_CARD", "BANK_CARD",
    "CHINA_ID_CARD", "IBAN", "SSN", "IP_ADDRESS", "URL", "API_KEY", "PASSWORD", "SECRET",
    "WECHAT_ID", "QQ_ID", "SOCIAL_CREDIT_CODE",
}
KINDS = {
    "email", "chat", "cv", "ticket", "contract", "meeting-notes", "log", "code", "letter",
    "form", "forum-post", "medical-note", "invoice", "news", "review", "other",
}

OPEN, CLOSE, BAR = "\u27e6", "\u27e7", "|"
HEADER = re.compile(r"^###\s+(\S+)\s*\|\s*(\S+)\s*$")


class CorpusError(Exception):
    pass


def utf16_length(s):
    return len(s.encode("utf-16-le")) // 2


def luhn_ok(digits):
    total = 0
    for i, c in enumerate(reversed(digits)):
        d = int(c)
        if i % 2 == 1:
            d = d * 2 - 9 if d > 4 else d * 2
        total += d
    return total % 10 == 0


def china_id_ok(value):
    if not re.fullmatch(r"\d{17}[\dXx]", value):
        return False
    weights = [7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2]
    check = "10X98765432"[sum(int(c) * w for c, w in zip(value, weights)) % 11]
    return value[17].upper() == check


def iban_ok(value):
    if not re.fullmatch(r"[A-Z]{2}\d{2}[A-Z0-9]{11,30}", value):
        return False
    moved = value[4:] + value[:4]
    return int("".join(str(int(c, 36)) for c in moved)) % 97 == 1


def check_value(type_, value):
    """The reason a number-like value is invalid, or None."""
    compact = re.sub(r"[\s-]", "", value)
    if type_ in ("CREDIT_CARD", "BANK_CARD"):
        if not re.fullmatch(r"\d{12,19}", compact) or not luhn_ok(compact):
            return "card number fails the Luhn check"
    elif type_ == "CHINA_ID_CARD":
        if not china_id_ok(compact):
            return "China ID card number has a wrong check character"
    elif type_ == "IBAN":
        if not iban_ok(compact.upper()):
            return "IBAN fails the mod-97 check"
    return None


def parse_text(body, where, first_line):
    """(plain text, entities) of one text's lines; where(n) names line n for errors."""
    raw = "\n".join(body)
    text = []
    entities = []
    length = 0  # UTF-16 length of the plain text so far
    line = first_line
    i = 0
    while i < len(raw):
        c = raw[i]
        if c == CLOSE:
            raise CorpusError(f"{where(line)}: '{CLOSE}' without an opening '{OPEN}'")
        if c != OPEN:
            text.append(c)
            length += utf16_length(c)
            if c == "\n":
                line += 1
            i += 1
            continue
        start_line = line
        end = raw.find(CLOSE, i + 1)
        if end < 0:
            raise CorpusError(f"{where(start_line)}: '{OPEN}' is never closed")
        inner = raw[i + 1:end]
        if OPEN in inner:
            raise CorpusError(f"{where(start_line)}: labelled spans must not nest")
        if BAR not in inner:
            raise CorpusError(f"{where(start_line)}: expected '{OPEN}TYPE|value{CLOSE}'")
        type_, value = inner.split(BAR, 1)
        if type_ not in TYPES:
            raise CorpusError(f"{where(start_line)}: unknown type '{type_}'")
        if not value.strip():
            raise CorpusError(f"{where(start_line)}: empty {type_} span")
        if value != value.strip():
            raise CorpusError(f"{where(start_line)}: {type_} span '{value}' starts or ends with "
                              "white space")
        problem = check_value(type_, value)
        if problem:
            raise CorpusError(f"{where(start_line)}: {problem}: '{value}'")
        value_length = utf16_length(value)
        entities.append({"type": type_, "start": length, "end": length + value_length})
        text.append(value)
        length += value_length
        line += value.count("\n")
        i = end + 1
    return "".join(text), entities


def parse_file(path, prefix, seen_ids):
    name = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
    lines = path.read_text(encoding="utf-8").replace("\r\n", "\n").split("\n")
    if lines and lines[0].startswith("\ufeff"):
        lines[0] = lines[0][1:]
    where = lambda n: f"{name}:{n}"  # noqa: E731

    records = []
    header = None  # (id, kind, line number)
    body = []

    def finish():
        if header is None:
            return
        id_, kind, at = header
        while body and not body[-1].strip():
            body.pop()
        skipped = 0
        while body and not body[0].strip():
            body.pop(0)
            skipped += 1
        if not body:
            raise CorpusError(f"{where(at)}: text '{id_}' is empty")
        text, entities = parse_text(body, where, at + 1 + skipped)
        records.append({"id": id_, "kind": kind, "text": text, "entities": entities})

    for number, line in enumerate(lines, start=1):
        if line.startswith("###"):
            match = HEADER.match(line)
            if not match:
                raise CorpusError(f"{where(number)}: malformed header, expected "
                                  "'### <id> | <kind>'")
            finish()
            id_, kind = match.groups()
            if kind not in KINDS:
                raise CorpusError(f"{where(number)}: unknown kind '{kind}'")
            if not id_.startswith(prefix + "-"):
                raise CorpusError(f"{where(number)}: id '{id_}' should start with '{prefix}-'")
            if id_ in seen_ids:
                raise CorpusError(f"{where(number)}: id '{id_}' already used at {seen_ids[id_]}")
            seen_ids[id_] = where(number)
            header = (id_, kind, number)
            body = []
        elif header is None:
            if line.strip():
                raise CorpusError(f"{where(number)}: text before the first '###' header")
        else:
            body.append(line)
    finish()
    return records


def build(source_dir):
    """{output file name: JSONL content or None when the prefix has no sources}."""
    seen_ids = {}
    outputs = {}
    for prefix in PREFIXES:
        files = sorted(source_dir.glob(f"{prefix}-*.txt"))
        if not files:
            outputs[f"{prefix}.jsonl"] = None
            continue
        lines = []
        for path in files:
            for record in parse_file(path, prefix, seen_ids):
                lines.append(json.dumps(record, ensure_ascii=False))
        outputs[f"{prefix}.jsonl"] = "\n".join(lines) + "\n"
    strays = [p.name for p in source_dir.glob("*.txt")
              if not any(p.name.startswith(prefix + "-") for prefix in PREFIXES)]
    if strays:
        raise CorpusError(f"{source_dir}: source files must be named "
                          f"{'|'.join(PREFIXES)}-*.txt: {', '.join(sorted(strays))}")
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when the committed JSONL differs from the sources")
    parser.add_argument("--data-dir", type=Path, default=DATA,
                        help="folder holding source/ and the JSONL files (default: %(default)s)")
    args = parser.parse_args()

    try:
        outputs = build(args.data_dir / "source")
    except CorpusError as error:
        print(f"error: {error}", file=sys.stderr)
        return 2

    stale = []
    for file_name, content in outputs.items():
        path = args.data_dir / file_name
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == content:
            continue
        stale.append(file_name)
        if args.check:
            continue
        if content is None:
            path.unlink()
            print(f"removed {path} (no sources)")
        else:
            path.write_text(content, encoding="utf-8")
            print(f"wrote {path} ({content.count(chr(10))} texts)")

    if args.check and stale:
        print(f"out of date: {', '.join(stale)}; run python3 tools/corpus/build_corpus.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
