// The shared library the host loads: the module itself lives in norta_module.
