# Empty dependencies file for norta_module_resources_1.
# This may be replaced when dependencies are built.
