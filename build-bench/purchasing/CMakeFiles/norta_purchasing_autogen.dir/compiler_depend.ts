# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for norta_purchasing_autogen.
