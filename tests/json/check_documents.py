#!/usr/bin/python3
"""Checks every JSON document that the end-to-end tests kept, on the host: each must be strict RFC 8259 JSON in
UTF-8 without a byte-order mark (no duplicate keys, no NaN or Infinity), pretty-printed with a two-space indent,
and valid against its published schema, closed so that no field outside the schema slips through. Where the test
kept what a document must agree with beside it, the document's facts are rendered as the text would show them
and compared:

  NAME.json + NAME.window.txt       a report, against the diagnosis window's text in the same prefix
  NAME.json + NAME.viewer.txt       an INI dump, against the configuration viewer's text
  NAME.json + NAME.environment      a report, against the environment block the program was started with
                                    (UTF-16LE, entries ending in NUL): each entry read back exactly
  NAME.json + NAME.origin           a report or an INI dump, against what the test learned of the computer and
                                    the account it ran as: three lines, the computer's name, the account's name
                                    as whoami.exe prints it and the account's SID

  check_documents.py DOCUMENTS_FOLDER SCHEMA_FOLDER
"""
import copy
import json
import pathlib
import sys

import jsonschema

PRODUCT_SUBFOLDER = "\\Tolvek\\TolvekV\u00f8rk"
PATHS_RULE = "=============PATHS==============================="
CLOSING_RULE = "================================================="
ENVIRON_RULE = "================ENVIRON SETTINGS=================="
ENVIRON_CLOSING_RULE = "======================================"
DOTNET_RULE = "===============.NET Versions======================"
MAX_ENVIRONMENT_LINES = 255
NDP = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\"
VERSION_VALUE_PATHS = {"2.0": NDP + "v2.0.50727\\Version", "3.0": NDP + "v3.0\\Version", "3.5": NDP + "v3.5\\Version"}
SCHEMAS = {"velkar-report": "velkar-report.schema.json", "velkar-ini": "velkar-ini.schema.json"}


class Failure(Exception):
    pass


def no_duplicate_keys(pairs):
    keys = [key for key, _ in pairs]
    duplicates = sorted({key for key in keys if keys.count(key) > 1})
    if duplicates:
        raise Failure(f"duplicate keys {duplicates}")
    return dict(pairs)


def no_constant(name):
    raise Failure(f"{name} is not JSON")


def strict_load(path):
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        raise Failure("starts with a byte-order mark")
    text = raw.decode("utf-8")  # strict: an encoded surrogate or a broken sequence fails here
    document = json.loads(text, object_pairs_hook=no_duplicate_keys, parse_constant=no_constant)
    pretty = json.dumps(document, indent=2, ensure_ascii=False) + "\n"
    if text != pretty:
        raise Failure("not pretty-printed with a two-space indent and the shortest escapes")
    return document


def closed(schema):
    """The schema with additionalProperties false wherever properties are listed, except in the conditions (allOf,
    if, then, else, not), which name a few properties of objects that the main schema describes whole."""
    schema = copy.deepcopy(schema)

    def close(node):
        if isinstance(node, dict):
            if "properties" in node and "additionalProperties" not in node:
                node["additionalProperties"] = False
            for key, value in node.items():
                if key not in ("allOf", "if", "then", "else", "not"):
                    close(value)
        elif isinstance(node, list):
            for value in node:
                close(value)

    close(schema)
    return schema


def verdict(label, writable):
    return f"{label} Read Write file OK" if writable is True else f"{label} Read/Write file Failed "


def dotnet_text(dotnet):
    text = ""
    for row in dotnet["frameworkVersions"]:
        version = row["version"] if row["version"] is not None else VERSION_VALUE_PATHS[row["framework"]]
        text += f".NET Framework {row['framework']} version:{version}\r\n"
    updates = ""
    for index, update in enumerate(dotnet["updates"]):
        if update["installed"]:
            updates += ("\r\n" if index else "") + f"{update['id']}  {update['title']}"
    if dotnet["releaseDescription"] is not None:
        text += dotnet["releaseDescription"]
        if updates and not updates.startswith("\r\n"):
            text += "\r\n"
    return text + updates


def report_text(document):
    options = document["options"]
    for part in ("environment", "dotNet"):
        if (part in document) != options[part]:
            raise Failure(f"'{part}' present: {part in document}, option: {options[part]}")
    lines = [PATHS_RULE]
    folders = document["productFolders"]
    for folder in folders:
        path = folder["path"] if folder["path"] is not None else PRODUCT_SUBFOLDER
        lines.append(f"{folder['label']} = {path}")
        if options["writeTest"]:
            lines.append(verdict(folder["label"], folder["pathWritable"]))
    for folder in folders:
        label = folder["label"] + " Short"
        lines.append(f"{label}= {folder['shortPath'] or ''}")
        if options["writeTest"]:
            lines.append(verdict(label, folder["shortPathWritable"]))
    lines.append(CLOSING_RULE)
    if "environment" in document:
        lines.append(ENVIRON_RULE)
        for entry in document["environment"][:MAX_ENVIRONMENT_LINES]:
            lines.append(entry["name"] if entry["value"] is None else entry["name"] + "=" + entry["value"])
        lines.append(ENVIRON_CLOSING_RULE)
    if "dotNet" in document:
        lines += [DOTNET_RULE, dotnet_text(document["dotNet"]), CLOSING_RULE]
    return "\r\n".join(lines)


def ini_text(document):
    text = ""
    for index, section in enumerate(document["sections"]):
        text += ("\r\n" if index else "") + f"[{section['name']}]\r\n"
        for entry in section["entries"]:
            text += f"{entry['name']}={entry['value']}\r\n"
    return text


def expected_environment(block):
    text = block.decode("utf-16-le", "surrogatepass")
    text = "".join("\ufffd" if 0xD800 <= ord(c) <= 0xDFFF else c for c in text)
    entries = []
    for entry in text.split("\0"):
        if entry:
            equals = entry.find("=", 1)
            entries.append((entry[:equals], entry[equals + 1:]) if equals > 0 else (entry, None))
    return entries


def first_difference(expected, actual):
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b), min(len(expected), len(actual)))
    return f"first difference at {at}: expected {expected[at:at + 60]!r}, got {actual[at:at + 60]!r}"


def check_origin(document, lines):
    computer, account, sid = lines[:3]
    if document["computer"]["name"] != computer:
        raise Failure(f"computer {document['computer']['name']!r}, the test's {computer!r}")
    # Windows' whoami prints the name in lower case, Wine's as the system spells it.
    name = document["account"]["name"]
    if name is None or name.lower() != account.lower():
        raise Failure(f"account {name!r}, whoami.exe says {account!r}")
    if document["account"]["sid"] != sid:
        raise Failure(f"SID {document['account']['sid']!r}, the test's token holds {sid!r}")
    if document["account"]["serviceAccount"] is not False:
        raise Failure("a person's account (the tests' own) reported as a service account")


def check(path, validators):
    document = strict_load(path)
    validator = validators.get(document.get("format") if isinstance(document, dict) else None)
    if validator is None:
        raise Failure(f"unknown format {document.get('format')!r}")
    errors = sorted(validator.iter_errors(document), key=lambda error: list(error.absolute_path))
    if errors:
        raise Failure("; ".join(f"{list(error.absolute_path)}: {error.message}" for error in errors[:5]))
    compared = []
    stem = path.with_suffix("")
    for side, render, what in (("window", report_text, "report differs from the window's text"),
                               ("viewer", ini_text, "dump differs from the viewer's text")):
        kept = stem.with_suffix(f".{side}.txt")
        if kept.exists():
            expected, actual = kept.read_bytes().decode("utf-8"), render(document)
            if expected != actual:
                raise Failure(f"{what}: " + first_difference(expected, actual))
            compared.append(side)
    block = stem.with_suffix(".environment")
    if block.exists():
        found = [(entry["name"], entry["value"]) for entry in document["environment"]]
        for name, value in expected_environment(block.read_bytes()):
            if found.count((name, value)) != 1:
                near = [entry for entry in found if entry[0] == name]
                raise Failure(f"environment entry {name!r} not read back exactly once: {str(near)[:200]}")
        compared.append("environment")
    origin = stem.with_suffix(".origin")
    if origin.exists():
        check_origin(document, origin.read_bytes().decode("utf-8").split("\n"))
        compared.append("origin")
    for prefix, needed in REQUIRED_COMPARISONS.items():
        missing = [side for side in needed if side not in compared]
        if path.name.startswith(prefix) and missing:
            raise Failure(f"no {', '.join(missing)} kept beside it to compare with")
    return document["format"], compared


# What each kept document must be compared with, by the start of its name: a lost side file must not turn the
# comparison into a schema check alone.
REQUIRED_COMPARISONS = {"report-options-": ("window", "origin"), "ini-": ("viewer", "origin"),
                        "report-hostile-": ("environment",)}


def main():
    documents, schema_folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    validators = {}
    for name, file in SCHEMAS.items():
        schema = json.loads((schema_folder / file).read_text(encoding="utf-8"))
        jsonschema.Draft202012Validator.check_schema(schema)
        validators[name] = jsonschema.Draft202012Validator(closed(schema),
                                                           format_checker=jsonschema.FormatChecker())
    paths = sorted(documents.glob("*.json")) if documents.is_dir() else []
    failed = 0
    formats = set()
    for path in paths:
        try:
            kind, compared = check(path, validators)
            formats.add(kind)
            print(f"ok   {path.name} ({kind}{', against ' + ', '.join(compared) if compared else ''})")
        except (Failure, ValueError, KeyError, TypeError) as error:
            failed += 1
            print(f"FAIL {path.name}: {error}")
    if formats != set(SCHEMAS):
        print(f"FAIL expected documents of each format in {documents}, found {sorted(formats)}"
              " (did the end-to-end tests run?)")
        failed += 1
    print(f"{len(paths)} documents, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
