file(REMOVE_RECURSE
  "CMakeFiles/norta_test_support_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_test_support_autogen.dir/ParseCache.txt"
  "norta_test_support_autogen"
  "CMakeFiles/norta_test_support.dir/TestDatabase.cpp.o"
  "CMakeFiles/norta_test_support.dir/TestDatabase.cpp.o.d"
  "CMakeFiles/norta_test_support.dir/main.cpp.o"
  "CMakeFiles/norta_test_support.dir/main.cpp.o.d"
  "CMakeFiles/norta_test_support.dir/norta_test_support_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_test_support.dir/norta_test_support_autogen/mocs_compilation.cpp.o.d"
  "libnorta_test_support.a"
  "libnorta_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
