#!/usr/bin/perl
# Asks an X server whether it lets this user in, as the program's first connection will:
#   perl x_connect.pl unix NUMBER SOCKET...   (a socket named @PATH is in the abstract namespace)
#   perl x_connect.pl tcp NUMBER HOST PORT
# It sends X's connection set-up with the MIT-MAGIC-COOKIE-1 cookie that the X libraries would
# pick from XAUTHORITY (or ~/.Xauthority) for that connection, and reads the server's first
# reply byte. Only perl-base is needed, which every Debian has before any package is
# installed. Ends with
#   0  the server lets this user in
#   10 it refuses; its reason is printed
#   11 nothing listens there
#   12 what answers is no X server
# and any other status where it could not ask.
use strict;
use warnings;
use Socket qw(AF_INET AF_INET6 AF_UNIX SOCK_STREAM getaddrinfo inet_aton pack_sockaddr_un
    sockaddr_family unpack_sockaddr_in unpack_sockaddr_in6);
use POSIX ();

# Xauthority's families of address.
use constant { INTERNET => 0, INTERNET6 => 6, LOCAL => 256, WILD => 65535 };
use constant COOKIE => 'MIT-MAGIC-COOKIE-1';

$SIG{PIPE} = 'IGNORE'; # a server that hangs up is read as one that gave no answer

my ($kind, $number, @where) = @ARGV;
die "usage: $0 unix NUMBER SOCKET... | tcp NUMBER HOST PORT\n"
    unless defined $kind && defined $number && $number =~ /^\d+$/ && @where;
$number = 0 + $number; # the X libraries match the number as they print it, 007 as 7

my ($server, $family, $address) = $kind eq 'unix' ? connect_unix(@where) : connect_tcp(@where);
exit 11 unless $server;
# A local connection is matched by this machine's name, as gethostname gives it.
$address = (POSIX::uname())[1] if $family == LOCAL;

my $cookie = cookie_for($family, $address, $number);
my $name = defined $cookie ? COOKIE : '';
$cookie //= '';
# Byte order 'l': the lengths that follow are little-endian. Protocol 11.0.
my $setup = pack('a1 x v v v v x2', 'l', 11, 0, length $name, length $cookie)
    . padded($name) . padded($cookie);
syswrite($server, $setup);

my $reply = read_up_to($server, 8);
exit 12 if $reply eq '';
my $status = ord $reply;
exit 0 if $status == 1;
exit 12 unless ($status == 0 || $status == 2) && length $reply == 8;
# The reason follows in as many 4-byte units as the header says; a refusal also says how many
# of its bytes are text. A hostile server could send anything: a line of print at most.
my $units = unpack('v', substr($reply, 6, 2));
my $reason = read_up_to($server, $units * 4 < 1024 ? $units * 4 : 1024);
$reason = substr($reason, 0, ord substr($reply, 1, 1)) if $status == 0;
$reason =~ s/[^\x20-\x7e]+/ /g;
$reason =~ s/^ +| +$//g;
$reason = substr($reason, 0, 200);
print $reason;
exit 10;

# The socket that answers first, as the X libraries try them: the abstract name, then the file.
sub connect_unix {
    for my $path (@_) {
        (my $name = $path) =~ s/^@/\0/;
        socket(my $s, AF_UNIX, SOCK_STREAM, 0) or return;
        return ($s, LOCAL, '') if connect($s, pack_sockaddr_un($name));
    }
    return;
}

# The first address of HOST that takes the connection. The X libraries authorise a connection
# to 127.0.0.1 or ::1 as a local one, and any other by the address it reached.
sub connect_tcp {
    my ($host, $port) = @_;
    my ($error, @addresses) = getaddrinfo($host, $port, { socktype => SOCK_STREAM });
    return if $error;
    for my $ai (@addresses) {
        socket(my $s, $ai->{family}, SOCK_STREAM, 0) or next;
        connect($s, $ai->{addr}) or next;
        my $peer = getpeername($s);
        my $loopback4 = inet_aton('127.0.0.1');
        if (sockaddr_family($peer) == AF_INET) {
            my $ip = (unpack_sockaddr_in($peer))[1];
            return ($s, $ip eq $loopback4 ? LOCAL : INTERNET, $ip);
        }
        my $ip = (unpack_sockaddr_in6($peer))[1];
        if (substr($ip, 0, 12) eq ("\0" x 10) . "\xff\xff") {
            my $ip4 = substr($ip, 12);
            return ($s, $ip4 eq $loopback4 ? LOCAL : INTERNET, $ip4);
        }
        return ($s, $ip eq ("\0" x 15) . "\1" ? LOCAL : INTERNET6, $ip);
    }
    return;
}

# The first cookie in the authority file for this address and display: an entry of any
# address (family WILD) or of this one, and of any display (no number) or of this one.
sub cookie_for {
    my ($family, $address, $number) = @_;
    my $file = $ENV{XAUTHORITY};
    $file = "$ENV{HOME}/.Xauthority" if !defined $file && defined $ENV{HOME};
    return unless defined $file && -f $file && open(my $in, '<:raw', $file);
    # An authority file holds a few entries; a larger one is no authority file.
    my $all = '';
    read($in, $all, 1 << 20);
    close $in;
    my $at = 0;
    my $field = sub {
        return if $at + 2 > length $all;
        my $n = unpack('n', substr($all, $at, 2));
        return if $at + 2 + $n > length $all;
        my $value = substr($all, $at + 2, $n);
        $at += 2 + $n;
        return $value;
    };
    while ($at + 2 <= length $all) {
        my $entry_family = unpack('n', substr($all, $at, 2));
        $at += 2;
        my @fields = map { $field->() } 1 .. 4;
        return if grep { !defined } @fields;
        my ($entry_address, $entry_number, $entry_name, $data) = @fields;
        next unless $entry_name eq COOKIE;
        next unless $entry_family == WILD
            || ($entry_family == $family && $entry_address eq $address);
        next unless $entry_number eq '' || $entry_number eq $number;
        return $data;
    }
    return;
}

sub padded {
    my ($bytes) = @_;
    return $bytes . ("\0" x ((4 - length($bytes) % 4) % 4));
}

# What the server sends, up to COUNT bytes, until it stops.
sub read_up_to {
    my ($s, $count) = @_;
    my $got = '';
    while (length $got < $count) {
        my $n = sysread($s, $got, $count - length $got, length $got);
        last unless $n;
    }
    return $got;
}
