#!/usr/bin/python3
"""Plants one include at a time in a copy of the source tree and runs check_includes.py on it: forbidden edges of
modules.txt must fail with their line, allowed ones must pass."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = Path(__file__).resolve().parent / "check_includes.py"
CORE_RULE = "a core may include only cores"

# (file, line planted as line 2, the one error expected or None)
CASES = [
    ("diagnosis/core/report.cpp", '#include "platform/ui.h"',
     f"diagnosis/core/report.cpp:2 includes platform/ui.h: {CORE_RULE}"),
    ("config_viewer/core/viewer_layout.cpp", '#include "platform/ui.h"',
     f"config_viewer/core/viewer_layout.cpp:2 includes platform/ui.h: {CORE_RULE}"),
    ("diagnosis/core/report.cpp", '#include "diagnosis/folder_resolution.h"',
     f"diagnosis/core/report.cpp:2 includes diagnosis/folder_resolution.h: {CORE_RULE}"),
    ("platform/core/twips.cpp", '#include "config_viewer/core/null_list.h"',
     f"platform/core/twips.cpp:2 includes config_viewer/core/null_list.h: "
     "platform/core may include nothing of the program"),
    ("diagnosis/core/report.cpp", "#include <windows.h>",
     "diagnosis/core/report.cpp:2 includes <windows.h>: a core includes no Windows header"),
    ("platform/ui.cpp", "#include <diagnosis/diagnosis_ids.h>",
     "platform/ui.cpp:2 includes <diagnosis/diagnosis_ids.h>: the program's headers are included with quotes"),
    ("diagnosis/core/report.cpp", "#include <fileapi.h>",
     "diagnosis/core/report.cpp:2 includes <fileapi.h>: a core includes no Windows header"),
    ("platform/ui.cpp", '#include "diagnosis/diagnosis_ids.h"',
     "platform/ui.cpp:2 includes diagnosis/diagnosis_ids.h: platform may include only platform/core"),
    ("platform/frame.cpp", '#include "app/resource.h"',
     "platform/frame.cpp:2 includes app/resource.h: platform may include only platform/core"),
    ("config_viewer/ini_file.cpp", '#include "diagnosis/core/report.h"',
     "config_viewer/ini_file.cpp:2 includes diagnosis/core/report.h: config_viewer may include only "
     "config_viewer/core, platform, platform/core"),
    ("diagnosis/dotnet.cpp", '#include "command_line/core/command_line.h"',
     "diagnosis/dotnet.cpp:2 includes command_line/core/command_line.h: diagnosis may include only "
     "config_viewer, config_viewer/core, diagnosis/core, platform, platform/core, version_header"),
    ("platform/ui.cpp", '#include "velkar_version.h"',
     "platform/ui.cpp:2 includes velkar_version.h: platform may include only platform/core"),
    ("platform/ui.cpp", '#include "../platform/core/twips.h"',
     'platform/ui.cpp:2 includes "../platform/core/twips.h": include from the source root, not relative to the '
     "including file"),
    ("tests/native/report_test.cpp", '#include "tests/support/files.h"',
     "tests/native/report_test.cpp:2 includes tests/support/files.h: tests/native may include only "
     "command_line/core, config_viewer/core, diagnosis/core, platform/core, tests/support/lines.h"),
    ("tests/bench/bench_main.cpp", '#include "platform/no_such_header.h"',
     "tests/bench/bench_main.cpp:2 includes platform/no_such_header.h, which is no file of the source"),
    ("tests/bench/bench_main.cpp", '#include "command_line/run_command_line.h"',
     "tests/bench/bench_main.cpp:2 includes command_line/run_command_line.h: tests/bench may include only "
     "config_viewer, config_viewer/core, diagnosis, diagnosis/core, platform, platform/core, tests/support, "
     "tests/support/lines.h, version_header"),
    # Allowed: along the arrows and beyond them, a bare name in the own folder, tests of the windows.
    ("command_line/messages.cpp", '#include "platform/core/twips.h"', None),
    ("app/main.cpp", '#include "resource.h"', None),
    ("diagnosis/path_tester_window.cpp", '#include "velkar_version.h"', None),
    ("tests/win/ini_file_test.cpp", '#include "command_line/core/command_line.h"', None),
]


class PlantedIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.tree = Path(cls.temp.name)
        shutil.copy(ROOT / "modules.txt", cls.tree)
        for folder in ("app", "platform", "config_viewer", "diagnosis", "command_line", "tests"):
            shutil.copytree(ROOT / folder, cls.tree / folder, ignore=shutil.ignore_patterns("corpus"))

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def check(self):
        run = subprocess.run([sys.executable, str(CHECK), str(self.tree)], capture_output=True, text=True)
        return run.returncode, [line for line in run.stdout.splitlines() if "error(s) against" not in line]

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(self.check(), (0, []))

    def test_each_plant(self):
        for file, line, expected in CASES:
            with self.subTest(file=file, include=line):
                path = self.tree / file
                original = path.read_text(encoding="utf-8")
                lines = original.splitlines(keepends=True)
                path.write_text(lines[0] + line + "\n" + "".join(lines[1:]), encoding="utf-8")
                try:
                    status, errors = self.check()
                finally:
                    path.write_text(original, encoding="utf-8")
                self.assertEqual((status, errors), (1, [expected]) if expected else (0, []))


if __name__ == "__main__":
    unittest.main()
