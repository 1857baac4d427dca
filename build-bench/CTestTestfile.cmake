# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/build-bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[db_cluster_setup]=] "/work/main/tools/test-cluster.sh" "setup" "/tmp/norta-t-a78ba74f")
set_tests_properties([=[db_cluster_setup]=] PROPERTIES  FIXTURES_SETUP "db" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;27;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[db_cluster_cleanup]=] "/work/main/tools/test-cluster.sh" "cleanup" "/tmp/norta-t-a78ba74f")
set_tests_properties([=[db_cluster_cleanup]=] PROPERTIES  FIXTURES_CLEANUP "db" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;29;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[sql_tests]=] "/work/main/tools/run-sql-tests.sh" "/tmp/norta-t-a78ba74f")
set_tests_properties([=[sql_tests]=] PROPERTIES  FIXTURES_REQUIRED "db" LABELS "db" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;35;add_test;/work/main/CMakeLists.txt;0;")
subdirs("platform")
subdirs("session")
subdirs("framework")
subdirs("purchasing")
subdirs("module")
subdirs("host")
subdirs("tests")
subdirs("bench")
