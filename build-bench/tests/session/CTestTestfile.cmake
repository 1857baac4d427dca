# CMake generated Testfile for 
# Source directory: /work/main/tests/session
# Build directory: /work/main/build-bench/tests/session
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-bench/tests/session/session_tests[1]_include.cmake")
