file(REMOVE_RECURSE
  "CMakeFiles/norta_i18n_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_i18n_autogen.dir/ParseCache.txt"
  "norta_i18n_autogen"
  "CMakeFiles/norta_i18n.dir/LanguageDispatcher.cpp.o"
  "CMakeFiles/norta_i18n.dir/LanguageDispatcher.cpp.o.d"
  "CMakeFiles/norta_i18n.dir/norta_i18n_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_i18n.dir/norta_i18n_autogen/mocs_compilation.cpp.o.d"
  "libnorta_i18n.a"
  "libnorta_i18n.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_i18n.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
