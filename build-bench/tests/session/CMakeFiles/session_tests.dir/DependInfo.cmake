
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/session/DataModuleTest.cpp" "tests/session/CMakeFiles/session_tests.dir/DataModuleTest.cpp.o" "gcc" "tests/session/CMakeFiles/session_tests.dir/DataModuleTest.cpp.o.d"
  "/work/main/tests/session/U_NORTATest.cpp" "tests/session/CMakeFiles/session_tests.dir/U_NORTATest.cpp.o" "gcc" "tests/session/CMakeFiles/session_tests.dir/U_NORTATest.cpp.o.d"
  "/work/main/build-bench/tests/session/session_tests_autogen/mocs_compilation.cpp" "tests/session/CMakeFiles/session_tests.dir/session_tests_autogen/mocs_compilation.cpp.o" "gcc" "tests/session/CMakeFiles/session_tests.dir/session_tests_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build-bench/tests/support/CMakeFiles/norta_test_support.dir/DependInfo.cmake"
  "/work/main/build-bench/session/CMakeFiles/norta_session.dir/DependInfo.cmake"
  "/work/main/build-bench/platform/db/CMakeFiles/norta_db.dir/DependInfo.cmake"
  "/work/main/build-bench/platform/i18n/CMakeFiles/norta_i18n.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
