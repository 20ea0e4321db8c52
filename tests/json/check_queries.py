#!/usr/bin/python3
"""Runs the README's jq queries as a reader copies them, over a fleet made of the JSON documents that the
end-to-end tests kept: the reports (product folders present and missing, /noprobe, /noenviron, /nodotnet, an
update recorded and not, one given SYSTEM's account) and the INI dumps beside them in one folder, each document
given a workstation name of its own (its file name), as a support team collects them. docs/fleet-queries.sh is the queries' one copy: the
README must show it verbatim, and each query in it must exit 0 and print exactly the workstations that the
documents' facts, read here in Python, say.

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


def lacks_update(report):
    return "dotNet" not in report or not any(update["id"] == "KB2468871" and update["installed"]
                                             for update in report["dotNet"]["updates"])


# Each query, by its comment line, and what it must print for one report (None: nothing).
EXPECTED = {
    "# Workstations whose roaming product folder cannot be written to (a /noprobe report has no write results)":
        lambda report: report["computer"]["name"] if roaming(report)["pathWritable"] is False else None,
    "# Workstations whose roaming product folder is not known to be writable: cannot be written to, or not probed":
        lambda report: report["computer"]["name"] if roaming(report)["pathWritable"] is not True else None,
    "# Workstations lacking update KB2468871 (under either .NET Framework 4 product), or reported without .NET values":
        lambda report: report["computer"]["name"] if lacks_update(report) else None,
    "# Reports made as SYSTEM or another service account: their per-user folders are that account's, not a person's":
        lambda report: (f"{report['computer']['name']} {report['account']['name']}"
                        if report["account"]["serviceAccount"] else None),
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
    "a report with update KB2468871": lambda documents: any(not lacks_update(d) for d in reports_of(documents)),
    "a report with .NET values but without the update":
        lambda documents: any("dotNet" in d and lacks_update(d) for d in reports_of(documents)),
    "a report made as SYSTEM": lambda documents: any(d["account"]["serviceAccount"] for d in reports_of(documents)),
    "a report made as a person's account":
        lambda documents: any(not d["account"]["serviceAccount"] for d in reports_of(documents)),
}

# Wine runs no process as SYSTEM: one collected report is given SYSTEM's account, as a management tool's run
# without the logged-on user's credentials would write it.
SYSTEM_ACCOUNT = {"name": "NT AUTHORITY\\SYSTEM", "sid": "S-1-5-18", "serviceAccount": True}


def reports_of(documents):
    return [d for d in documents if d["format"] == "velkar-report"]


def query_blocks(text):
    """The queries of the file: blocks of lines separated by blank lines, each a comment line and its command."""
    return [block.strip("\n") for block in text.split("\n\n") if block.strip()]


def make_fleet(documents_folder, fleet):
    documents = []
    as_system = True
    for path in sorted(documents_folder.glob("*.json")):
        document = json.loads(path.read_text(encoding="utf-8"))
        if "computer" in document:
            document["computer"]["name"] = path.stem
        if document["format"] == "velkar-report" and as_system:
            document["account"] = dict(SYSTEM_ACCOUNT)
            as_system = False
        (fleet / path.name).write_text(json.dumps(document, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
        documents.append(document)
    return documents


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
        fleet = pathlib.Path(work) / "reports"
        fleet.mkdir()
        documents = make_fleet(documents_folder, fleet)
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
            run = subprocess.run(["bash", "-c", block], cwd=work, capture_output=True, text=True, timeout=120)
            printed = sorted(run.stdout.splitlines())
            if run.returncode != 0 or run.stderr:
                fail(f"{comment}: exit {run.returncode}, {run.stderr.strip()[:300]!r}")
            elif printed != expected:
                fail(f"{comment}: printed {printed}, the documents say {expected}")
            else:
                print(f"ok   {comment} ({len(expected)} of {len(reports_of(documents))} reports)")
        if set(EXPECTED) != {block.split("\n")[0] for block in blocks}:
            fail(f"{queries_file.name} lacks queries: {sorted(set(EXPECTED) - {b.split(chr(10))[0] for b in blocks})}")
    print(f"{len(EXPECTED)} queries, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
