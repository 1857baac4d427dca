file(REMOVE_RECURSE
  ".rcc/qrc_norta_module_translations.cpp"
  "CMakeFiles/norta_module_resources_1_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_module_resources_1_autogen.dir/ParseCache.txt"
  "norta_module_resources_1_autogen"
  "CMakeFiles/norta_module_resources_1.dir/.rcc/qrc_norta_module_translations.cpp.o"
  "CMakeFiles/norta_module_resources_1.dir/.rcc/qrc_norta_module_translations.cpp.o.d"
  "CMakeFiles/norta_module_resources_1.dir/norta_module_resources_1_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_module_resources_1.dir/norta_module_resources_1_autogen/mocs_compilation.cpp.o.d"
  "norta_en.qm"
  "norta_es.qm"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_module_resources_1.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
