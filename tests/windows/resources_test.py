#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""What QUINTAR.EXE and QUINTAR!.EXE tell Windows about themselves, read
back from the programs with windres -i:
  - the manifest: per-monitor DPI awareness (PerMonitorV2, and true/pm for
    Windows 8.1 and 7), Windows 7 to 11 as the systems it supports, long
    paths, and the invoker's rights;
  - the game's icon in 16, 24, 32, 48, 64 and 256 px images;
  - version information with every field filled in;
  - both programs set Windows' timer to 1 ms and back (they import
    timeBeginPeriod and timeEndPeriod).

    resources_test.py WINDOWS_BUILD WINDRES OBJDUMP
"""
import os
import re
import subprocess
import sys
import unittest

BUILD = WINDRES = OBJDUMP = ""
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
VERSION_FIELDS = ["Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                  "OriginalFilename", "ProductName", "ProductVersion"]


def resources(program):
    return subprocess.run([WINDRES, "-i", os.path.join(BUILD, program), "-O", "rc"], capture_output=True, text=True,
                          check=True).stdout


def manifest(rc):
    block = re.search(r"1 24 /\* RT_MANIFEST \*/\nBEGIN\n(.*?)\nEND", rc, re.S).group(1)
    lines = re.findall(r'^\s*"(.*)"$', block, re.M)
    return "".join(lines).replace('""', '"').replace("\\n", "\n")


class ResourcesTest(unittest.TestCase):
    def test_both_programs_carry_the_manifest(self):
        for program in ["QUINTAR.EXE", "QUINTAR!.EXE"]:
            with self.subTest(program):
                text = manifest(resources(program))
                self.assertRegex(text, r"<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>")
                self.assertRegex(text, r"<dpiAware[^>]*>true/pm</dpiAware>")
                self.assertRegex(text, r"<longPathAware[^>]*>true</longPathAware>")
                self.assertRegex(text, r'<requestedExecutionLevel level="asInvoker" uiAccess="false"/>')
                self.assertEqual(set(re.findall(r'<supportedOS Id="([^"]+)"/>', text)), set(SUPPORTED_OS))

    def test_the_game_icon_holds_every_size(self):
        rc = resources("QUINTAR.EXE")
        group = re.search(r"RT_GROUP_ICON \*/\nBEGIN\n(.*?)\nEND", rc, re.S).group(1)
        sizes = [int(octal, 8) or 256 for octal in re.findall(r'^\s*"\\(\d{3})\\\d{3}\\000\\000"', group, re.M)]
        self.assertEqual(sizes, [16, 24, 32, 48, 64, 256])

    def test_the_version_information_is_complete(self):
        for program in ["QUINTAR.EXE", "QUINTAR!.EXE"]:
            with self.subTest(program):
                values = dict(re.findall(r'VALUE "(\w+)", "([^"]+)"', resources(program)))
                self.assertEqual([field for field in VERSION_FIELDS if not values.get(field)], [])
                self.assertEqual(values["OriginalFilename"], program)

    def test_both_programs_set_the_timer_to_a_millisecond(self):
        for program in ["QUINTAR.EXE", "QUINTAR!.EXE"]:
            with self.subTest(program):
                imports = subprocess.run([OBJDUMP, "-p", os.path.join(BUILD, program)], capture_output=True,
                                         text=True, check=True).stdout.split()
                self.assertIn("timeBeginPeriod", imports)
                self.assertIn("timeEndPeriod", imports)


if __name__ == "__main__":
    BUILD, WINDRES, OBJDUMP = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    sys.exit(0 if unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result.wasSuccessful() else 1)
