file(REMOVE_RECURSE
  "CMakeFiles/norta_compras_autogen"
  "norta_compras_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_compras_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
