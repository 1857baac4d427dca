file(REMOVE_RECURSE
  "CMakeFiles/platform_db_tests_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/platform_db_tests_autogen.dir/ParseCache.txt"
  "platform_db_tests_autogen"
  "CMakeFiles/platform_db_tests.dir/CachedUpdatesTest.cpp.o"
  "CMakeFiles/platform_db_tests.dir/CachedUpdatesTest.cpp.o.d"
  "CMakeFiles/platform_db_tests.dir/DataSetTest.cpp.o"
  "CMakeFiles/platform_db_tests.dir/DataSetTest.cpp.o.d"
  "CMakeFiles/platform_db_tests.dir/FormatTest.cpp.o"
  "CMakeFiles/platform_db_tests.dir/FormatTest.cpp.o.d"
  "CMakeFiles/platform_db_tests.dir/ParamsTest.cpp.o"
  "CMakeFiles/platform_db_tests.dir/ParamsTest.cpp.o.d"
  "CMakeFiles/platform_db_tests.dir/platform_db_tests_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/platform_db_tests.dir/platform_db_tests_autogen/mocs_compilation.cpp.o.d"
  "platform_db_tests"
  "platform_db_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_db_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
