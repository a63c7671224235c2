# Shared by the test scripts (sourced): a failure message that ends the script, and the size of a
# PNG file as WxH.
fail() {
  echo "FAIL: $*"
  exit 1
}
png_size() {
  python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
assert d[:8]==b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}
