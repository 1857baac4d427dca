# CMake generated Testfile for 
# Source directory: /work/main/platform/i18n
# Build directory: /work/main/build-bench/platform/i18n
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
