# CMake generated Testfile for 
# Source directory: /work/main/tests/module
# Build directory: /work/main/build-bench/tests/module
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-bench/tests/module/module_tests[1]_include.cmake")
