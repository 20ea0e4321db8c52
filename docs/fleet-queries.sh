# Workstations whose roaming product folder cannot be written to (a /noprobe report has no write results)
jq -r 'select(.format == "velkar-report")
       | select(.productFolders[] | select(.knownFolder == "RoamingAppData") | .pathWritable == false)
       | .computer.name' reports/*.json

# Workstations whose roaming product folder is not known to be writable: cannot be written to, or not probed
jq -r 'select(.format == "velkar-report")
       | select(.productFolders[] | select(.knownFolder == "RoamingAppData") | .pathWritable != true)
       | .computer.name' reports/*.json

# Workstations lacking update KB2468871 (under either .NET Framework 4 product), or reported without .NET values
jq -r 'select(.format == "velkar-report")
       | select(.dotNet == null or ([.dotNet.updates[] | select(.id == "KB2468871" and .installed)] | length == 0))
       | .computer.name' reports/*.json

# Reports made as SYSTEM or another service account: their per-user folders are that account's, not a person's
jq -r 'select(.format == "velkar-report" and .account.serviceAccount == true)
       | "\(.computer.name) \(.account.name)"' reports/*.json
