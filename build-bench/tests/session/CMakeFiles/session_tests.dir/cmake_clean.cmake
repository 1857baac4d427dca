file(REMOVE_RECURSE
  "CMakeFiles/session_tests_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/session_tests_autogen.dir/ParseCache.txt"
  "session_tests_autogen"
  "CMakeFiles/session_tests.dir/DataModuleTest.cpp.o"
  "CMakeFiles/session_tests.dir/DataModuleTest.cpp.o.d"
  "CMakeFiles/session_tests.dir/U_NORTATest.cpp.o"
  "CMakeFiles/session_tests.dir/U_NORTATest.cpp.o.d"
  "CMakeFiles/session_tests.dir/session_tests_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/session_tests.dir/session_tests_autogen/mocs_compilation.cpp.o.d"
  "session_tests"
  "session_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/session_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
