#pragma once
// The write probe's rules: what it does after an attempt on its file failed. Pure, so the branches that only
// Windows produces (a file whose deletion is pending answers "access denied") are tested everywhere.
namespace platform {

enum class ProbeAttempt {
    Create,               // a new file, with the right to delete it, gone again when its handle closes
    OpenExisting,         // a file of that name is there: open it for writing, leave it as it is
    CreateWithoutDelete,  // a new file without the delete right, for folders that allow creating only
};

enum class ProbeError { FileExists, AccessDenied, SharingViolation, FileNotFound, Other };

// What is at the probe's name right after the failure.
enum class NameState {
    Free,             // nothing
    Present,          // a file
    PresentReadOnly,  // a read-only file
    Unreadable,       // its attributes cannot be read: a file whose deletion is pending, on Windows
};

enum class ProbeNext {
    NotWritable,
    Busy,  // another probe's file, there for an instant: wait a little and start again with Create
    OpenExisting,
    CreateWithoutDelete,
};

// deniedBefore: the previous attempt was a Create refused as "access denied" with the name free. Only a second
// such refusal in a row is taken for a folder that allows creating but not deleting; the first may have been
// another probe's file whose deletion was pending and is now complete.
ProbeNext AfterFailure(ProbeAttempt attempt, ProbeError error, NameState name, bool deniedBefore);

}  // namespace platform
