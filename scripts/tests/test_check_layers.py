"""The layer check on small trees: what each branch may include and link, and what it may not."""
import importlib.util
import pathlib
import tempfile
import unittest

_spec = importlib.util.spec_from_file_location(
    "check_layers", pathlib.Path(__file__).resolve().parent.parent / "check-layers.py")
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)


class IncludeTreeTest(unittest.TestCase):
    # (file, included header, allowed)
    CASES = [
        ("graphics/styles/A.cpp", "objects/Location.h", False),
        ("graphics/signs/A.cpp", "sql/Connection.h", False),
        ("graphics/styles/A.cpp", "model/tables/Record.h", False),
        ("graphics/styles/A.cpp", "model/documents/RtfText.h", True),
        ("graphics/device/A.cpp", "graphics/styles/Pen.h", False),
        ("graphics/styles/A.cpp", "graphics/device/Dc.h", True),
        ("objects/A.cpp", "graphics/signs/Sign.h", False),
        ("objects/A.cpp", "query/Query.h", True),
        ("sql/A.cpp", "model/tables/Record.h", False),
        ("exchange/publications/A.cpp", "objects/Location.h", True),
        ("exchange/publications/A.cpp", "graphics/styles/Pen.h", False),
        ("drawings/A.cpp", "graphics/styles/Pen.h", True),
        ("drawings/A.cpp", "objects/Location.h", True),
        ("drawings/A.cpp", "exchange/publications/P.h", False),
        ("drawings/data/A.cpp", "objects/Location.h", True),
        ("drawings/data/A.cpp", "graphics/styles/Pen.h", True),
        ("drawings/data/A.cpp", "drawings/logs/LayerColumn.h", False),
        ("drawings/logs/A.cpp", "drawings/data/ElementDataAccess.h", True),
        ("drawings/tests/ATest.cpp", "drawings/data/ElementDataAccess.h", True),
        ("core/util/A.cpp", "core/model/Varnik.h", False),
        ("core/net/A.cpp", "core/app/CoreStart.h", False),
        ("core/app/A.cpp", "core/net/HttpClient.h", True),
        ("core/tests/ATest.cpp", "core/app/CoreStart.h", True),
        ("objects/tests/ATest.cpp", "database/tests/support/Fixture.h", True),
        ("database/tests/ATest.cpp", "objects/Location.h", False),
        ("service/data/A.cpp", "service/http/RequestParams.h", False),
        ("service/http/A.cpp", "service/data/DataHelper.h", True),
        ("service/A.cpp", "graphics/signs/Sign.h", True),
        ("bench/A.cpp", "service/A.h", True),
    ]

    def test_cases(self):
        for file, header, allowed in self.CASES:
            with self.subTest(file=file, header=header), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                (root / file).parent.mkdir(parents=True)
                (root / file).write_text(f'#include "{header}"\n')
                faults = check_layers.include_faults(root)
                self.assertEqual(faults == [], allowed, faults)


class LinkTreeTest(unittest.TestCase):
    CASES = [
        ("graphics", "varnik_core varnik_model", True),
        ("graphics", "varnik_objects", False),
        ("exchange", "varnik_query", True),
        ("sql", "varnik_model", False),
        ("service", "varnik_objects varnik_exchange varnik_graphics", True),
    ]

    def test_cases(self):
        for folder_name, links, allowed in self.CASES:
            with self.subTest(library=folder_name, links=links), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                (root / folder_name).mkdir()
                (root / folder_name / "CMakeLists.txt").write_text(
                    f"target_link_libraries(varnik_{folder_name} PUBLIC {links}\n  PRIVATE Poco::Net)\n")
                faults = check_layers.link_faults(root)
                self.assertEqual(faults == [], allowed, faults)


if __name__ == "__main__":
    unittest.main()
