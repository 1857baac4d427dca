# Empty custom commands generated dependencies file for norta_module_resources_1_autogen.
# This may be replaced when dependencies are built.
