file(REMOVE_RECURSE
  "CMakeFiles/norta_compras_lrelease"
  "norta_en.qm"
  "norta_es.qm"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_compras_lrelease.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
