# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for norta_module_resources_1_autogen.
