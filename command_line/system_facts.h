#pragma once
// What the JSON documents tell about this computer, this Windows and this process beyond the report itself,
// assembled from the platform's answers.
#include <string>

#include "command_line/core/json_documents.h"

namespace command_line {

// The computer's names, the account this process runs as and the time now in UTC. Never fails: what cannot be
// learned stays empty.
DocumentOrigin ThisOrigin();

// ThisOrigin(), the Windows version (from RtlGetVersion, which compatibility shims do not change), the
// native architecture and whether this process is elevated. The options and the folders' existence are left for
// the caller. Never fails: what cannot be learned stays empty, zero or false.
ReportContext ThisSystem();

}  // namespace command_line
