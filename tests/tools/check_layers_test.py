#!/usr/bin/env python3
"""The layering check, run on small source trees made for each case: it passes a layered tree and
names every kind of break."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# A small layered tree: each file includes what its folder may.
BASE = {
    "platform/value/value.h": [],
    "platform/ui/form.h": ["platform/value/value.h"],
    "core/strings/stringtables.h": ["platform/value/value.h"],
    "core/app/capplication.h": ["core/strings/stringtables.h", "core/data/cursor.h"],
    "core/data/cursor.h": ["core/app/ccustom.h"],
    "core/app/ccustom.h": [],
    "forms/cbaseform.h": ["core/app/capplication.h", "platform/ui/form.h"],
    "controls/cpopupbutton.cpp": ["forms/cbaseform.h"],
    "analysis/acalcmain.cpp": ["controls/cpopupbutton.cpp", "core/data/cursor.h"],
    "admin/login.h": ["controls/cpopupbutton.cpp"],
    "housing/letters.cpp": ["admin/login.h", "analysis/acalcmain.cpp"],
    "menus/qvmenu.cpp": ["housing/letters.cpp", "core/app/capplication.h"],
    "progs/startup.cpp": ["core/app/capplication.h", "housing/letters.cpp"],
}


def make_tree(root, files):
    for path, targets in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("#pragma once\n#include <QString>\n")
            for t in targets:
                f.write(f'#include "{t}"\n')


class LayeringCheck(unittest.TestCase):
    def breaks_with(self, extra):
        files = {k: list(v) for k, v in BASE.items()}
        for path, targets in extra.items():
            files.setdefault(path, []).extend(targets)
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            return check_layers.check(root)

    def test_a_layered_tree_passes(self):
        self.assertEqual(self.breaks_with({}), [])

    def test_every_kind_of_break_is_named(self):
        cases = [
            ("core includes a form", {"core/app/capplication.h": ["forms/cbaseform.h"]},
             'core/app/capplication.h:5: "forms/cbaseform.h": core includes forms, a layer above'),
            ("core includes the menu", {"core/data/cursor.h": ["menus/qvmenu.cpp"]},
             'core/data/cursor.h:4: "menus/qvmenu.cpp": core includes menus, a layer above'),
            ("the string tables include the application",
             {"core/strings/stringtables.h": ["core/app/ccustom.h"]},
             "core/strings includes core, a layer above"),
            ("the platform includes core", {"platform/ui/form.h": ["core/app/ccustom.h"]},
             "platform includes core, a layer above"),
            ("forms include controls", {"forms/cbaseform.h": ["controls/cpopupbutton.cpp"]},
             "forms includes controls, a layer above"),
            ("analysis includes admin", {"analysis/acalcmain.cpp": ["admin/login.h"]},
             "analysis includes admin, a peer"),
            ("admin includes housing", {"admin/login.h": ["housing/letters.cpp"]},
             "admin includes housing, a layer above"),
            ("the menu includes the start-up", {"menus/qvmenu.cpp": ["progs/startup.cpp"]},
             "menus includes progs, a peer"),
            ("an include relative to its folder", {"core/app/capplication.h": ["ccustom.h"]},
             '"ccustom.h" is not written from the src root'),
            ("a folder in no layer", {"extra/thing.cpp": ["platform/value/value.h"]},
             "extra/thing.cpp: its folder is in no layer"),
            ("two platform folders include each other",
             {"platform/value/value.h": ["platform/ui/form.h"]},
             "platform folders include one another in a circle: platform/ui, platform/value"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                breaks = self.breaks_with(extra)
                self.assertEqual(len(breaks), 1, breaks)
                self.assertIn(expected, breaks[0])

    def test_what_a_layer_may_include_passes(self):
        allowed = {
            "core/data/cursor.h": ["core/app/capplication.h"],   # core's folders are one layer
            "core/app/ccustom.h": ["core/strings/stringtables.h", "platform/ui/form.h"],
            "platform/ui/form.h": ["platform/ui/form.h"],
            "controls/cpopupbutton.cpp": ["cpopupbutton.moc"],   # made by the build
        }
        self.assertEqual(self.breaks_with(allowed), [])

    def test_the_command_answers_1_on_a_break_and_0_without(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, BASE)
            self.assertEqual(check_layers.main(["check_layers.py", root]), 0)
            make_tree(root, {"core/app/ccustom.h": ["progs/startup.cpp"]})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)


if __name__ == "__main__":
    unittest.main()
