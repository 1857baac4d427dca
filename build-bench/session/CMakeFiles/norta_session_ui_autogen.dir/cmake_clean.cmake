file(REMOVE_RECURSE
  "CMakeFiles/norta_session_ui_autogen"
  "norta_session_ui_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_session_ui_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
