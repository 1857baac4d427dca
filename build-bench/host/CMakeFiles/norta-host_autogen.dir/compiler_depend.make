# Empty custom commands generated dependencies file for norta-host_autogen.
# This may be replaced when dependencies are built.
