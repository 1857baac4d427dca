file(REMOVE_RECURSE
  "libnorta_test_support.a"
)
