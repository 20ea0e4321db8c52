#!/usr/bin/python3
"""Runs the README's jq queries as a reader copies them, over a fleet made of the JSON documents that the
end-to-end tests kept: the reports (product folders present and missing, /noprobe, /noenviron, /nodotnet, an
update recorded and not, one given SYSTEM's account) and the INI dumps beside them in one folder, each document
given a workstation name of its own (its file name), as a support team collects them. Copies of reports with a
release number of their own (528040 without the update, 461808, and "460805" as string data) join them, as does one
saved with a UTF-8 byte-order mark. docs/fleet-queries.sh is the queries' one copy: the README must show it
verbatim. Each query must print exactly the workstations that the documents' facts, read here in Python, say, and
exit 0 with nothing on standard error; and again in the same fleet with a UTF-16 file and a truncated one added,
neither first in the list: the same answers, each bad file named on standard error, and a non-zero exit.

  check_queries.py DOCUMENTS_FOLDER QUERIES_FILE README
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile


def roaming(report):
    return next(folder for folder in report["productFolders"] if folder["knownFolder"] == "RoamingAppData")


def has_update(report):
    return any(update["id"] == "KB2468871" and update["installed"] for update in report["dotNet"]["updates"])


def release_number(report):
    """The release as jq's tonumber reads it: a number, the digits of string data, or None."""
    release = report["dotNet"]["release"]
    if isinstance(release, str):
        return int(release) if release.isdigit() else None
    return release


def account_line(report):
    return f"{report['computer']['name']} {report['account']['name']}"


BELOW = 461808  # the query's number: the lowest release of .NET Framework 4.7.2

# Each query, by its comment line, and what it must print for one report (None: nothing).
EXPECTED = {
    "# Workstations and accounts whose roaming product folder cannot be written to (a /noprobe report has no write results)":
        lambda report: account_line(report) if roaming(report)["pathWritable"] is False else None,
    "# Workstations and accounts whose roaming product folder is not known to be writable: not writable, or not probed":
        lambda report: account_line(report) if roaming(report)["pathWritable"] is not True else None,
    "# Workstations with no .NET Framework 4 release and without update KB2468871 (under either .NET Framework 4 product).":
        lambda report: (report["computer"]["name"]
                        if "dotNet" in report and report["dotNet"]["release"] is None and not has_update(report)
                        else None),
    "# Workstations whose .NET Framework 4 release is below 461808 (4.7.2), with the release, or \"none\" when there is none":
        lambda report: (f"{report['computer']['name']} {report['dotNet']['release'] if report['dotNet']['release'] is not None else 'none'}"
                        if "dotNet" in report and (release_number(report) is None or release_number(report) < BELOW)
                        else None),
    "# Reports made without .NET values (/nodotnet): the two .NET queries above cannot answer for them":
        lambda report: report["computer"]["name"] if "dotNet" not in report else None,
    "# Reports made as SYSTEM or another service account: their per-user folders are that account's, not a person's":
        lambda report: account_line(report) if report["account"]["serviceAccount"] else None,
}

# The fleet must hold each of these, so that no query passes for want of a case that it should tell apart.
CONDITIONS = {
    "an INI dump": lambda documents: any(d["format"] == "velkar-ini" for d in documents),
    "a report whose roaming folder cannot be written to":
        lambda documents: any(roaming(d)["pathWritable"] is False for d in reports_of(documents)),
    "a report whose roaming folder can be written to":
        lambda documents: any(roaming(d)["pathWritable"] is True for d in reports_of(documents)),
    "a /noprobe report": lambda documents: any(not d["options"]["writeTest"] for d in reports_of(documents)),
    "a /nodotnet report": lambda documents: any("dotNet" not in d for d in reports_of(documents)),
    "a report with no release and update KB2468871":
        lambda documents: any(d["dotNet"]["release"] is None and has_update(d) for d in dotnet_reports(documents)),
    "a report with no release and without the update":
        lambda documents: any(d["dotNet"]["release"] is None and not has_update(d) for d in dotnet_reports(documents)),
    "a report with release 528040 and without the update":
        lambda documents: any(d["dotNet"]["release"] == 528040 and not has_update(d) for d in dotnet_reports(documents)),
    "a report with release 461808, the query's own number":
        lambda documents: any(release_number(d) == BELOW for d in dotnet_reports(documents)),
    "a report whose release below 461808 is string data":
        lambda documents: any(isinstance(d["dotNet"]["release"], str) and release_number(d) < BELOW
                              for d in dotnet_reports(documents)),
    "a report made as SYSTEM": lambda documents: any(d["account"]["serviceAccount"] for d in reports_of(documents)),
    "a report made as a person's account":
        lambda documents: any(not d["account"]["serviceAccount"] for d in reports_of(documents)),
    "a report saved with a UTF-8 byte-order mark": lambda documents: any(d.get(WITH_BOM) for d in documents),
}

# Wine runs no process as SYSTEM: one collected report is given SYSTEM's account, as a management tool's run
# without the logged-on user's credentials would write it.
SYSTEM_ACCOUNT = {"name": "NT AUTHORITY\\SYSTEM", "sid": "S-1-5-18", "serviceAccount": True}


def reports_of(documents):
    return [d for d in documents if d["format"] == "velkar-report"]


def dotnet_reports(documents):
    return [d for d in reports_of(documents) if "dotNet" in d]


# A key this check adds to a document it saves with a byte-order mark; jq queries never ask for it.
WITH_BOM = "savedWithByteOrderMark"


def query_blocks(text):
    """The queries of the file: blocks of lines separated by blank lines, each a comment and its command. A block
    of comment lines alone is a note for the reader, and is not run."""
    blocks = [block.strip("\n") for block in text.split("\n\n") if block.strip()]
    return [block for block in blocks if not all(line.startswith("#") for line in block.split("\n"))]


def save(fleet, name, document, byte_order_mark=False):
    text = json.dumps(document, indent=2, ensure_ascii=False) + "\n"
    (fleet / f"{name}.json").write_bytes((b"\xef\xbb\xbf" if byte_order_mark else b"") + text.encode("utf-8"))


def make_fleet(documents_folder, fleet):
    """The documents the end-to-end tests kept, and copies of reports with a release and a byte-order mark of their
    own, each named for its file; returns the documents as read here."""
    documents = []
    as_system = True
    for path in sorted(documents_folder.glob("*.json")):
        document = json.loads(path.read_text(encoding="utf-8"))
        if "computer" in document:
            document["computer"]["name"] = path.stem
        if document["format"] == "velkar-report" and as_system:
            document["account"] = dict(SYSTEM_ACCOUNT)
            as_system = False
        save(fleet, path.stem, document)
        documents.append(document)
    without_update = next((d for d in dotnet_reports(documents) if not has_update(d)), None)
    with_update = next((d for d in dotnet_reports(documents) if has_update(d)), None)
    # The registry of the test prefix holds no release: the copies set it in the document, as read from a
    # workstation's DWORD (528040: 4.8, which includes KB2468871 without recording it; 461808) or string data.
    copies = [("report-release-528040", without_update, 528040, False),
              ("report-release-461808", with_update, 461808, False),
              ("report-release-text", without_update, "460805", False),
              ("report-with-bom", with_update, None, True)]
    for name, original, release, byte_order_mark in copies:
        if original is None:
            continue
        document = json.loads(json.dumps(original))
        document["computer"]["name"] = name
        document["dotNet"]["release"] = release
        save(fleet, name, document, byte_order_mark)
        if byte_order_mark:
            document[WITH_BOM] = True
        documents.append(document)
    return documents


def add_bad_files(fleet):
    """A UTF-16 file, as Windows PowerShell's Out-File writes one, and a truncated one, both in the middle of the
    list; returns their paths as the queries name them."""
    names = sorted(path.name for path in fleet.glob("*.json"))
    report = next(name for name in names if name.startswith("report-"))
    text = (fleet / report).read_text(encoding="utf-8")
    bad = {"report-options-1-utf16.json": text.encode("utf-16"),
           "report-options-2-truncated.json": text[:len(text) // 2].encode("utf-8")}
    for name, data in bad.items():
        (fleet / name).write_bytes(data)
    return sorted(f"reports/{name}" for name in bad)


def main():
    documents_folder, queries_file, readme = (pathlib.Path(argument) for argument in sys.argv[1:4])
    failed = 0

    def fail(message):
        nonlocal failed
        failed += 1
        print(f"FAIL {message}")

    queries = queries_file.read_text(encoding="utf-8")
    if f"```sh\n{queries}```\n" not in readme.read_text(encoding="utf-8"):
        fail(f"{readme.name} does not show {queries_file.name} verbatim in one ```sh block")
    if shutil.which("jq") is None:
        fail("no jq on PATH (scripts/lib.sh installs Debian's jq)")
        return 1
    with tempfile.TemporaryDirectory() as work:
        clean = pathlib.Path(work) / "clean"
        mixed = pathlib.Path(work) / "mixed"
        (clean / "reports").mkdir(parents=True)
        documents = make_fleet(documents_folder, clean / "reports")
        shutil.copytree(clean / "reports", mixed / "reports")
        bad_files = add_bad_files(mixed / "reports")
        listed = sorted(f"reports/{path.name}" for path in (mixed / "reports").glob("*.json"))
        if any(listed.index(name) in (0, len(listed) - 1) for name in bad_files):
            fail(f"the bad files {bad_files} are not in the middle of the fleet's list")
        for condition, holds in CONDITIONS.items():
            if not holds(documents):
                fail(f"the fleet in {documents_folder} holds no {condition} (did the end-to-end tests run?)")
        blocks = query_blocks(queries)
        for block in blocks:
            comment = block.split("\n")[0]
            expected_of = EXPECTED.get(comment)
            if expected_of is None:
                fail(f"no expectation for the query {comment!r}")
                continue
            expected = sorted(line for line in map(expected_of, reports_of(documents)) if line is not None)
            # Every file read: exit 0, nothing on standard error. Two bad files among them: the same answers, each
            # named, and a non-zero exit.
            for fleet, named in ((clean, []), (mixed, bad_files)):
                run = subprocess.run(["bash", "-c", block], cwd=fleet, capture_output=True, text=True, timeout=300)
                printed = sorted(run.stdout.splitlines())
                said = sorted(run.stderr.splitlines())
                wanted = [f"{name}: not a readable document" for name in named]
                if (run.returncode == 0) != (not named) or said != wanted:
                    fail(f"{comment} ({fleet.name} fleet): exit {run.returncode}, standard error {said}, "
                         f"expected {wanted}")
                elif printed != expected:
                    fail(f"{comment} ({fleet.name} fleet): printed {printed}, the documents say {expected}")
                else:
                    print(f"ok   {comment} ({fleet.name} fleet: {len(expected)} of {len(reports_of(documents))} "
                          f"reports, {len(named)} files named)")
        if set(EXPECTED) != {block.split("\n")[0] for block in blocks}:
            fail(f"{queries_file.name} lacks queries: {sorted(set(EXPECTED) - {b.split(chr(10))[0] for b in blocks})}")
    print(f"{len(EXPECTED)} queries, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
