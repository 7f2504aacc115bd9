echo ran> bat.ran
