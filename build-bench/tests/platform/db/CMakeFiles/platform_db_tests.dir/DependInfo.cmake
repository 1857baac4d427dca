
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/platform/db/CachedUpdatesTest.cpp" "tests/platform/db/CMakeFiles/platform_db_tests.dir/CachedUpdatesTest.cpp.o" "gcc" "tests/platform/db/CMakeFiles/platform_db_tests.dir/CachedUpdatesTest.cpp.o.d"
  "/work/main/tests/platform/db/DataSetTest.cpp" "tests/platform/db/CMakeFiles/platform_db_tests.dir/DataSetTest.cpp.o" "gcc" "tests/platform/db/CMakeFiles/platform_db_tests.dir/DataSetTest.cpp.o.d"
  "/work/main/tests/platform/db/FormatTest.cpp" "tests/platform/db/CMakeFiles/platform_db_tests.dir/FormatTest.cpp.o" "gcc" "tests/platform/db/CMakeFiles/platform_db_tests.dir/FormatTest.cpp.o.d"
  "/work/main/tests/platform/db/ParamsTest.cpp" "tests/platform/db/CMakeFiles/platform_db_tests.dir/ParamsTest.cpp.o" "gcc" "tests/platform/db/CMakeFiles/platform_db_tests.dir/ParamsTest.cpp.o.d"
  "/work/main/build-bench/tests/platform/db/platform_db_tests_autogen/mocs_compilation.cpp" "tests/platform/db/CMakeFiles/platform_db_tests.dir/platform_db_tests_autogen/mocs_compilation.cpp.o" "gcc" "tests/platform/db/CMakeFiles/platform_db_tests.dir/platform_db_tests_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build-bench/tests/support/CMakeFiles/norta_test_support.dir/DependInfo.cmake"
  "/work/main/build-bench/platform/db/CMakeFiles/norta_db.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
