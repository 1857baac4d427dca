# Empty compiler generated dependencies file for norta-host.
# This may be replaced when dependencies are built.
