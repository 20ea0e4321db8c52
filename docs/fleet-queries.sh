# Each query runs jq once per file, so that a file that is not a readable document costs only its own answer: the
# query names it on standard error ("FILE: not a readable document"), answers for every other file, and exits 1;
# it exits 0 only when every file was read. A file that starts with a UTF-8 byte-order mark is read and answered:
# jq skips the mark at the start of its input (Debian 12's jq 1.6 and Debian 13's jq 1.7 alike), though not in the
# middle of one stream of files. A UTF-16 file (Windows PowerShell's Out-File and ">") or a truncated one is named.
# A file in the ANSI code page is read without complaint, with U+FFFD in place of letters such as "ø"; the
# collection recipes above save UTF-8 without a byte-order mark.

# Workstations and accounts whose roaming product folder cannot be written to (a /noprobe report has no write results)
bad=0
for file in reports/*.json; do
    jq -r 'select(.format == "velkar-report")
           | select(.productFolders[] | select(.knownFolder == "RoamingAppData") | .pathWritable == false)
           | "\(.computer.name) \(.account.name)"' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]

# Workstations and accounts whose roaming product folder is not known to be writable: not writable, or not probed
bad=0
for file in reports/*.json; do
    jq -r 'select(.format == "velkar-report")
           | select(.productFolders[] | select(.knownFolder == "RoamingAppData") | .pathWritable != true)
           | "\(.computer.name) \(.account.name)"' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]

# Workstations with no .NET Framework 4 release and without update KB2468871 (under either .NET Framework 4 product).
# KB2468871 updates .NET Framework 4.0; 4.5 and later (a release number) replace 4.0 in place and include it. No
# release is .NET Framework 4.0 or no .NET Framework 4 at all: a report cannot tell the two apart. Reports without
# .NET values (/nodotnet) have their own query below.
bad=0
for file in reports/*.json; do
    jq -r 'select(.format == "velkar-report" and .dotNet != null and .dotNet.release == null)
           | select([.dotNet.updates[] | select(.id == "KB2468871" and .installed)] | length == 0)
           | .computer.name' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]

# Workstations whose .NET Framework 4 release is below 461808 (4.7.2), with the release, or "none" when there is none
# (no .NET Framework 4.5 or later). Lowest release of each version, from Microsoft's page "Determine which .NET
# Framework versions are installed": 378389 4.5, 378675 4.5.1, 379893 4.5.2, 393295 4.6, 394254 4.6.1, 394802 4.6.2,
# 460798 4.7, 461308 4.7.1, 461808 4.7.2, 528040 4.8, 533320 4.8.1. The release is kept as read, a number or, from
# string data, a text; it is compared as a number. Reports without .NET values (/nodotnet): the next query.
bad=0
for file in reports/*.json; do
    jq -r --argjson below 461808 'select(.format == "velkar-report" and .dotNet != null)
           | .dotNet.release as $raw | ($raw | tonumber? // null) as $release
           | select($release == null or $release < $below)
           | "\(.computer.name) \($raw // "none")"' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]

# Reports made without .NET values (/nodotnet): the two .NET queries above cannot answer for them
bad=0
for file in reports/*.json; do
    jq -r 'select(.format == "velkar-report" and .dotNet == null) | .computer.name' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]

# Reports made as SYSTEM or another service account: their per-user folders are that account's, not a person's
bad=0
for file in reports/*.json; do
    jq -r 'select(.format == "velkar-report" and .account.serviceAccount == true)
           | "\(.computer.name) \(.account.name)"' "$file" 2>/dev/null ||
        { echo "$file: not a readable document" >&2; bad=1; }
done
[ $bad = 0 ]
