"""The name check on a small tree: which numbers it refuses, and the name or table line it offers."""
import importlib.util
import pathlib
import tempfile
import unittest

_spec = importlib.util.spec_from_file_location(
    "check_names", pathlib.Path(__file__).resolve().parent.parent / "check-names.py")
check_names = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_names)

NAMES = "# ID<TAB>name\n1008\tkMsgText\n"
TABLE = ('constexpr std::array kClassIdTable = std::to_array<TClassIdEntry>({\n'
         '    {178, "TGClass_DrawLog", ClassRegistration},\n'
         '    {930, "TVOMDB_Registration", MultiPlatform},\n'
         '});\n')


def make_tree(folder: str) -> pathlib.Path:
    root = pathlib.Path(folder)
    for table, text in ((check_names.MESSAGE_NAMES, NAMES), (check_names.CLASS_TABLE, TABLE)):
        (root / table).parent.mkdir(parents=True, exist_ok=True)
        (root / table).write_text(text)
    return root


class NameCheckTest(unittest.TestCase):
    # (source text, what the fault says, or None where the file passes)
    CASES = [
        ("constexpr std::uint16_t kMsgX = 20999;\n", "add the line '20999\\tkMsgX' to core/resources/message-names.tsv"),
        ("constexpr std::uint16_t kMsgCaption = 1008;\n", "message ID 1008 is kMsgText"),
        ("constexpr std::uint16_t kA = 1,\n                        kMsgLater = 20998;\n", "x.cpp:2: kMsgLater = 20998"),
        ("constexpr std::uint16_t kDrawLogClassID = 178;\n", "class ID 178 is kDrawLogClassID"),
        ("inline constexpr std::uint16_t kRegClassID = 930;\n", "kTVOMDB_RegistrationClassID"),
        ("enum : std::uint16_t {\n  kLogClassID = 178,\n  kOther = 5\n};\n", "x.cpp:2: kLogClassID = 178"),
        ("void Register() {\n  ProvideVarnikClass(178, TGClass_DrawLog::StaticVarnikClass());\n}\n",
         "x.cpp:2: 178 as a number: class ID 178 is kDrawLogClassID"),
        ("void Register() { ProvideStandInVarnikClass(4000, TStandIn::StaticVarnikClass()); }\n",
         "add its line {4000, \"TGClass_…\", ClassRegistration}"),
        # Names from the generated headers, and IDs the class table does not list.
        ("void Register() { ProvideVarnikClass(kDrawLogClassID, TGClass_DrawLog::StaticVarnikClass()); }\n", None),
        ("return GetResourceText(kMsgText);\n", None),
        ("constexpr std::int16_t kOldStreamClassID = 3000;\n", None),
        ("constexpr std::uint16_t kTestFrameClassID = 64120, kColumns = 178;\n", None),
        ("constexpr std::uint16_t kMsgColumnNames[] = {1132, 1133};\n", None),
    ]

    def test_cases(self):
        for text, expected in self.CASES:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as folder:
                root = make_tree(folder)
                (root / "drawings").mkdir()
                (root / "drawings/x.cpp").write_text(text)
                faults = check_names.name_faults(root)
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith("drawings/x.cpp:"), faults)
                    self.assertIn(expected, faults[0])

    def test_build_folders_are_not_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            root = make_tree(folder)
            (root / "build").mkdir()
            (root / "build/x.cpp").write_text("constexpr std::uint16_t kMsgX = 20999;\n")
            self.assertEqual(check_names.name_faults(root), [])


if __name__ == "__main__":
    unittest.main()
