# CMake generated Testfile for 
# Source directory: /work/main/host
# Build directory: /work/main/build-bench/host
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
