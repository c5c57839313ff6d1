"""Builds the Python package quillon with the project's own CMake: the
compiled module over the same core as quillon-fit (built from ../), and
the pure-Python layer. With Debian's setuptools and pybind11:

    python3 -m venv --system-site-packages ~/quillon-env
    ~/quillon-env/bin/pip install --no-build-isolation ./python
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
# As the project's builds: at most four compilers at once unless told otherwise.
JOBS = os.environ.get("QUILLON_BUILD_JOBS", "4")


def program_version():
    """The version the project's CMakeLists gives the programs."""
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(quillon VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """The module built by CMake from the project's sources, copied where setuptools wants it."""

    def build_extension(self, ext):
        import pybind11

        build = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
            "-DQUILLON_BUILD_GUI=OFF", "-DQUILLON_BUILD_TESTS=OFF", "-DQUILLON_BUILD_BENCH=OFF",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_quillon", "-j", JOBS], check=True)
        built = next((build / "python" / "quillon").glob("_quillon*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="quillon",
    version=program_version(),
    description="Maximum-likelihood ROC fits of yes/no and rating experiments, over the core of quillon-fit",
    license="MIT",
    packages=["quillon"],
    ext_modules=[Extension("quillon._quillon", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.11",
    install_requires=["numpy", "pandas"],
    extras_require={"plot": ["matplotlib"], "dask": ["dask", "distributed"]},
    zip_safe=False,
)
