file(REMOVE_RECURSE
  "CMakeFiles/norta_compras_lupdate"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_compras_lupdate.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
